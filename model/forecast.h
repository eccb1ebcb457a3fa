#pragma once
// The usual forecast: the stock of every stage over the horizon M under x(t + 1) = A′ x(t) + r,
// with A the transition rates and r the constant recruitment, ending with the long-run stock.

#include <cstdint>

namespace model {

// One run's computation, for N in 1..55 and M in 0..198: GETMATRIXIMA for the long-run stock (with
// its box when I − A is singular), then the table of KIND_FORECAST in TABLE, ROW_NUMBERS and
// COL_LABELS (2N + 3 columns: stock and share of each stage, total, index, recruitment; M + 2 rows:
// periods 0..M and the long-run row LIMIT_ROW), STOCK_PATH and OUTFLOW_PATH (rows 1..M + 2,
// columns 1..N + 1, the rest cleared). When I − A is singular the long-run row holds NO_VALUE
// except for the recruitment.
void project_usual_forecast(int32_t n, int32_t m);

// COMPUTE_PROJECTIONS_T(CHECKED): the action of "&Συνήθεις προβλέψεις" (CHECKED is not used).
void COMPUTE_PROJECTIONS_T(int32_t CHECKED);

}  // namespace model

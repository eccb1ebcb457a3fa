#pragma once
// The Q forecast: every leaver replaced at once by a recruit, the recruits spread over the stages in
// the shares q of the given recruitment. Q = A + w q′ (A the coefficient matrix, w the leaving
// rates), and x(t + 1) = Q′ x(t), which keeps the total stock when the shares sum to 1.

#include <cstdint>

#include "model/stage_matrix_table.h"
#include "model/stock_table.h"

namespace model {

// Q of the last run (N x N corner).
inline StageMatrix MATRIX_Q;

// MATRIX_Q(i, j) := COEFF_A(i, j) + LEAVERS(i) × q(j), q(j) = INFLOWS(j) / INFLOW_TOTAL, each step
// in single precision. INFLOW_TOTAL must not be 0.
void form_matrix_q(int32_t n);

// The table of KIND_FORECAST from Q and the initial stocks, for N in 1..55 and M in 0..198: TABLE,
// ROW_NUMBERS and COL_LABELS (2N + 2 columns: stock and share of each stage, total, index; M + 1
// rows, periods 0..M); `stocks` receives the rounded stocks and totals of the rows.
void project_q_forecast(int32_t n, int32_t m, const StageMatrix& q, const StageVector& initial, StockRows& stocks);

// COMPUTE_PROJECTIONS_Q(CHECKED): the action of "&Προβλέψεις με τη μήτρα Q" (CHECKED is not used).
// Besides the forecasts' prerequisites it needs some recruitment: with a total of 0 the shares are
// undefined and it is refused with a box.
void COMPUTE_PROJECTIONS_Q(int32_t CHECKED);

}  // namespace model

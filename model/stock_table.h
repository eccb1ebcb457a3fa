#pragma once
// What the two forecasts share: the recursion of the stocks and their rounding for display
// (stock_recursion.h), and the table of a stock path with totals, shares and the index of the total.

#include <cstddef>
#include <cstdint>

#include "model/stage_matrix_table.h"
#include "model/stock_recursion.h"
#include "platform/core/arrays.h"
#include "state/capacity.h"

namespace model {

// The recursion of project_stock_rows() on a matrix of the model (TRANSITION, Q).
template <class Matrix>
void project_stocks(int32_t n, int32_t rows, const Matrix& a, const StageVector& initial,
                    const StageVector* recruits, StockRows& stocks) {
    project_stock_rows(n, rows, a.data(), static_cast<std::size_t>(Matrix::rows), initial, recruits, stocks);
}

// The table of a stock path, rows 1..rows: stocks(r, N + 1) := the sum of the row's stages (j
// increasing, single precision); TABLE all 0.0, then stage k in column 2k − 1 and its share of the
// total (× 100, then divided) in column 2k, the total in column 2N + 1, its index (divided by row
// 1's total, then × 100; 100 in row 1) in column 2N + 2 - shares and index formed in double
// precision and stored in single; the headers of those columns; ROW_NUMBERS the periods
// 0..rows − 1. A row with a missing stage (NO_VALUE) has a missing total, shares and
// index; a share or index whose total is 0 is missing too.
void tabulate_stocks(int32_t n, int32_t rows, StockRows& stocks);

// STOCK_PATH rows 1..rows := the stages and totals of `stocks`.
void copy_stock_path(int32_t n, int32_t rows, const StockRows& stocks);

// The series of a chart from a path: for each column c = 1..N + 1, the values of rows 1..rows
// that are not NO_VALUE, in order, into rows 1, 2, ... of PLOT_SERIES column c. Returns the number
// of points every series got (a missing long-run row leaves one point fewer).
int32_t extract_chart_series(int32_t n, int32_t rows, const StockRows& path);

}  // namespace model

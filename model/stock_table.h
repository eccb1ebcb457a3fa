#pragma once
// What the two forecasts share: the recursion of the stocks, their rounding for display, and the
// table of a stock path with totals, shares and the index of the total.

#include <cmath>
#include <cstdint>

#include "model/stage_matrix_table.h"
#include "platform/core/arrays.h"
#include "state/capacity.h"

namespace model {

// A whole number, halves away from zero, as stocks are shown.
inline float NINT(float v) { return std::round(v); }

// The rounded stocks of a forecast in table rows: (r, k) = stage k in row r (row 1 = period 0),
// column N + 1 the row's total.
using StockRows = core::Matrix<float, state::MAX_TABLE_ROWS, state::MAX_SERIES>;

// x := initial; for each row r = 2..rows: next(i) := Σ_j x(j) × a(j, i) (j increasing, each product
// exact, each running sum rounded to single precision), x(i) := next(i) [+ recruits(i)]; stocks(r,
// i) := NINT(x(i)). Row 1 holds NINT(initial(i)). The recursion goes on from the unrounded x.
template <class Matrix>
void project_stocks(int32_t n, int32_t rows, const Matrix& a, const StageVector& initial,
                    const StageVector* recruits, StockRows& stocks) {
    StageVector x = initial;
    StageVector next;
    for (int32_t i = 1; i <= n; ++i) stocks(1, i) = NINT(initial(i));
    for (int32_t r = 2; r <= rows; ++r) {
        for (int32_t i = 1; i <= n; ++i) {
            float sum = 0.0f;
            for (int32_t j = 1; j <= n; ++j) sum = std::fmaf(x(j), a(j, i), sum);
            next(i) = sum;
        }
        for (int32_t i = 1; i <= n; ++i) {
            x(i) = recruits != nullptr ? next(i) + (*recruits)(i) : next(i);
            stocks(r, i) = NINT(x(i));
        }
    }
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

#include "model/stock_table.h"

#include <algorithm>
#include <cmath>

#include "platform/core/fixed_text.h"
#include "state/chart_request.h"
#include "state/table_request.h"

namespace model {

namespace {

using state::NO_VALUE;
using state::TABLE;

// A quotient is missing when either operand is, when the divisor is 0, and when it is not a number.
bool divisible(float part, float whole) { return part != NO_VALUE && whole != NO_VALUE && whole != 0.0f; }
float or_missing(float q) { return std::isnan(q) ? NO_VALUE : q; }

// The index of a row's total against the total of row 1: divided, then multiplied. The quotient is
// held in double precision, so the single-precision result is the nearest to the exact index and
// agrees with it to the last digit shown.
float index_of(float total, float base) {
    if (!divisible(total, base)) return NO_VALUE;
    return or_missing(static_cast<float>((static_cast<double>(total) / base) * 100.0));
}

// A stage's share of its row's total: multiplied, then divided, likewise.
float share_of(float stock, float total) {
    if (!divisible(stock, total)) return NO_VALUE;
    return or_missing(static_cast<float>((static_cast<double>(stock) * 100.0) / total));
}

}  // namespace

void tabulate_stocks(int32_t n, int32_t rows, StockRows& stocks) {
    for (int32_t r = 1; r <= rows; ++r) {
        float total = 0.0f;
        for (int32_t j = 1; j <= n && total != NO_VALUE; ++j)
            total = stocks(r, j) == NO_VALUE ? NO_VALUE : total + stocks(r, j);
        stocks(r, n + 1) = total;
    }

    TABLE.fill(0.0f);
    const int32_t total_col = 2 * n + 1;
    const int32_t index_col = 2 * n + 2;
    for (int32_t k = 1; k <= n + 1; ++k)
        for (int32_t r = 1; r <= rows; ++r) TABLE(r, 2 * k - 1) = stocks(r, k);
    TABLE(1, index_col) = 100.0f;
    const float base = TABLE(1, total_col);
    for (int32_t r = 2; r <= rows; ++r) {
        TABLE(r, index_col) = index_of(TABLE(r, total_col), base);
    }
    for (int32_t r = 1; r <= rows; ++r) {
        const float total = TABLE(r, total_col);
        for (int32_t k = 1; k <= n; ++k) TABLE(r, 2 * k) = share_of(TABLE(r, 2 * k - 1), total);
    }

    for (int32_t k = 1; k <= n; ++k) {
        state::COL_LABELS(2 * k - 1) = "    x_" + core::two_position(k);
        state::COL_LABELS(2 * k) = "Ποσοστά (%)";
    }
    state::COL_LABELS(total_col) = "Σύνολο";
    state::COL_LABELS(index_col) = "Ποσοστά (%)";
    for (int32_t r = 1; r <= rows; ++r) state::ROW_NUMBERS(r) = r - 1;
}

void copy_stock_path(int32_t n, int32_t rows, const StockRows& stocks) {
    for (int32_t k = 1; k <= n + 1; ++k)
        for (int32_t r = 1; r <= rows; ++r) state::STOCK_PATH(r, k) = stocks(r, k);
}

int32_t extract_chart_series(int32_t n, int32_t rows, const StockRows& path) {
    int32_t points = rows;
    for (int32_t c = 1; c <= n + 1; ++c) {
        int32_t next = 0;
        for (int32_t r = 1; r <= rows; ++r)
            if (path(r, c) != state::NO_VALUE) state::PLOT_SERIES(++next, c) = path(r, c);
        points = std::min(points, next);
    }
    return points;
}

}  // namespace model

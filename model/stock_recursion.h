#pragma once
// The stock recursion of both forecasts, the bulk of their arithmetic: x(t + 1)(i) = Σ_j x(t)(j) ×
// a(j, i) [+ recruits(i)], each product-sum with a single rounding (fused multiply-add). Where the
// processor has the instruction (checked at run time) it is used inline; elsewhere the library's
// exact fmaf gives the same results bit for bit. The vector registers' state is cleaned at entry.

#include <cmath>
#include <cstddef>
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

// How the product-sums are formed: as the processor allows, or forced one way (for the tests).
enum class ProductSums { Automatic, Instruction, Library };

// x := initial; for each row r = 2..rows: next(i) := Σ_j x(j) × a(j, i) (j increasing, each product
// exact, each running sum rounded to single precision), x(i) := next(i) [+ recruits(i)]; stocks(r,
// i) := NINT(x(i)). Row 1 holds NINT(initial(i)). The recursion goes on from the unrounded x.
// `a` is column-major with leading dimension `lda`: a(j, i) = a[(j - 1) + (i - 1) × lda].
// Instruction on a processor without it is taken as Library.
void project_stock_rows(int32_t n, int32_t rows, const float* a, std::size_t lda, const StageVector& initial,
                        const StageVector* recruits, StockRows& stocks, ProductSums how = ProductSums::Automatic);

}  // namespace model

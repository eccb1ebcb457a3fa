#pragma once
// The matrix balancing routine (biproportional scaling): the flows Z = A·diag(c) are scaled row by
// row and column by column until their row sums meet the targets u and their column sums the
// targets v. MATRIX_A.d, in the current directory, is free-format text read in groups, every read
// starting on a new line:
//   1. NA                 the order of the matrix, 1..55
//   2. NA reads of NA     the rows of the coefficient matrix A
//   3. NA values          the vector c (the output)
//   4. NA values          the target row totals u
//   5. NA values          the target column totals v
// No menu item calls these routines.

#include <cstdint>
#include <span>

namespace model {

// The unit of MATRIX_A.d while UPDATE_A reads it.
constexpr int32_t MATRIX_A_UNIT = 11;
// CALC gives up after this many iterations without meeting the targets.
constexpr int32_t BALANCING_ITERATIONS = 1000;

// UPDATE_A: reads MATRIX_A.d (a missing file is created empty, and the first read then fails),
// puts the matrix into COEFF_A(1..NA, 1..NA) and calls CALC. A read that fails, a value that is not
// a finite number and NA outside 1..55 show the box of their group and change nothing. The unit is
// closed again, the file kept, before CALC runs and on every other exit.
void UPDATE_A();

// CALC(NA, C, U, V): prints COEFF_A(1..NA, 1..NA), c, u and v in the information window (one record
// each, in the free form), waits for Enter there, and balances the matrix in single precision until
// every row sum of the flows is within 0.005 of u and every column sum within 0.005 of v; then
// prints " k and Matrix A", the number of iterations and the rows of the balanced matrix. A row or
// column sum of 0, or targets not met within BALANCING_ITERATIONS iterations, stops it with a box
// instead of the balanced matrix. COEFF_A is not written.
void CALC(int32_t NA, std::span<const float> C, std::span<const float> U, std::span<const float> V);

}  // namespace model

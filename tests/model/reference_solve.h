#pragma once
// An independent double-precision inverse for checking the model's results: Gaussian elimination
// with partial pivoting, rows held in memory.

#include <vector>

namespace model_test {

// The inverse of the n x n matrix a (row by row: a[i][j]); empty when a pivot is exactly 0.
std::vector<std::vector<double>> reference_inverse(std::vector<std::vector<double>> a);

}  // namespace model_test

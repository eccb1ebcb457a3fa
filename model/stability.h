#pragma once
// The stability analysis: the eigenvalues of the coefficient matrix A, shown as a result table, and
// the verdict in the information window (unstable when the largest modulus is 1 or more).

#include <cstdint>

namespace model {

// EIGEN(LDA, LDEVEC, N): N the order of A = COEFF_A, LDA and LDEVEC the leading dimensions of the
// double copy of A and of the eigenvectors (the initial-data action passes N for all three).
// A matrix with an entry that is not a finite number is refused with a box.
void EIGEN(int32_t LDA, int32_t LDEVEC, int32_t N);

}  // namespace model

#pragma once
// Balancing of the working matrix before the eigenvalue stages (permutations that isolate
// eigenvalues, then scaling of the central block by powers of 16), and the back-transformation of
// the eigenvectors of the balanced matrix.

#include <cstdint>

#include "eigen/kernels.h"

namespace eigen {

// De9crg(N, LOW, IGH, A, LDA, SCALE): balances A in place. On return rows and columns outside
// LOW..IGH are triangular; SCALE(j) is the exchanged index for j outside LOW..IGH and the scale
// factor (a power of 16) inside.
void De9crg(int32_t n, int32_t& low, int32_t& igh, double* a, int32_t lda, double* scale);

// DE6CRG(N, LOW, IGH, SCALE, NVEC, Z, LDZ): turns NVEC complex eigenvectors of the balanced matrix
// into eigenvectors of the matrix that was balanced.
void DE6CRG(int32_t n, int32_t low, int32_t igh, const double* scale, int32_t nvec, Complex* z, int32_t ldz);

}  // namespace eigen

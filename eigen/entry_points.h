#pragma once
// The two entry points of the eigensystem library, for the stability analysis:
//   DEVCRG(N, A, LDA, EIGENVALUES, EIGENVECTORS, LDEVEC) - all eigenvalues and eigenvectors of a
//     real general matrix (column-major, leading dimension LDA; A is only read), in order of
//     decreasing modulus, each vector of unit length with its largest component real and positive;
//   DEPIRG(N, NEVAL, A, LDA, EIGENVALUES, EIGENVECTORS, LDEVEC) - the performance index of the first
//     NEVAL eigenpairs: max_j |A x_j - l_j x_j|_1 / (10 N eps |A|_1 |x_j|_1); above 100 is poor.
// Errors go through the error package: warnings are printed on the error-message unit when the entry
// point returns, terminal and fatal errors are printed and end the program (core::STOP_PROGRAM).
// Not reentrant.

#include <cstdint>

#include "eigen/kernels.h"

namespace eigen {

// The index above which the eigensystem is reported as poor.
inline constexpr double PERF_INDEX_LIMIT = 100.0;

void DEVCRG(int32_t n, const double* a, int32_t lda, Complex* eigenvalues, Complex* eigenvectors, int32_t ldevec);

double DEPIRG(int32_t n, int32_t neval, const double* a, int32_t lda, const Complex* eigenvalues,
              const Complex* eigenvectors, int32_t ldevec);

// The computation behind DEPIRG; work holds n complex values and is overwritten.
double DE2IRG(int32_t n, int32_t neval, const double* a, int32_t lda, const Complex* eigenvalues,
              const Complex* eigenvectors, int32_t ldevec, Complex* work);

}  // namespace eigen

#pragma once
// The eigen pipeline driver: copy, balancing, Hessenberg reduction, QR with eigenvectors, complex
// eigenvectors, undoing of the balancing, then the fixed output form: eigenvalues in decreasing
// modulus (ties in the order of the sort), eigenvectors of unit length, conjugate pairs adjacent
// with the positive imaginary part first, largest component of each vector real and positive.

#include <cstdint>

#include "eigen/kernels.h"

namespace eigen {

// DE8CRG(N, A, LDA, EIGENVALUES, EIGENVECTORS, LDEVEC, A_WORK, Z_WORK, R_WORK, I_WORK).
// A_WORK: LDW x N, Z_WORK: LDW x (N + 1), R_WORK: 6N, I_WORK: N, where LDW is N plus the extra rows
// of the option store ("MATH" chapter 2 option 1, values 3 and 4) when N is a multiple of the period.
void DE8CRG(int32_t n, const double* a, int32_t lda, Complex* eigenvalues, Complex* eigenvectors, int32_t ldevec,
            double* a_work, double* z_work, double* r_work, int32_t* i_work);

// Extra rows of the work matrices for order n with the pair (p, q) of the option store: p when n is
// a multiple of q, else 0.
int32_t work_extra_rows(int32_t n, int32_t p, int32_t q);

// DCRGRG(N, A, LDA, B, LDB): copies the leading N x N block of A into B, bit for bit.
void DCRGRG(int32_t n, const double* a, int32_t lda, double* b, int32_t ldb);

// DSVRGP(N, RA, RB, IPERM): RB := RA sorted in increasing order (RB may be RA), IPERM carried along.
void DSVRGP(int32_t n, const double* ra, double* rb, int32_t* iperm);

}  // namespace eigen

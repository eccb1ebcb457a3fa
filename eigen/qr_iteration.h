#pragma once
// Eigenvalues and real eigenvector data of the balanced matrix in upper Hessenberg form: the
// implicit double-shift QR iteration with Schur vectors, back-substitution on the quasi-triangular
// form, and the multiplication by the accumulated transformation.

#include <cstdint>

namespace eigen {

// Iterations allowed for one eigenvalue before the iteration is declared not to converge.
inline constexpr int32_t QR_ITERATION_BUDGET = 50;

// The replacement of a zero pivot: base times 0.01 repeatedly (at least once) until reference plus
// it equals reference. For a finite reference that takes at most about 170 steps; the bound ends the
// search when the reference is not a number.
inline constexpr int32_t NEGLIGIBLE_STEPS = 400;
double negligible_part(double reference, double base);

// De5crh(N, LOW, IGH, H, LDH, WR, WI, Z): on return WR, WI hold the eigenvalues (a complex pair at
// j - 1, j with WI(j - 1) > 0) and Z (leading dimension LDH) the real eigenvector data: column j
// for a real eigenvalue, columns j - 1 and j the real and imaginary parts for a pair. When the
// iteration does not converge a FATAL error (code 1) is recorded and H, Z are left mid-iteration.
void De5crh(int32_t n, int32_t low, int32_t igh, double* h, int32_t ldh, double* wr, double* wi, double* z);

}  // namespace eigen

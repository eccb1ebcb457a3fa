#pragma once
// Orthogonal (Householder) reduction of the central block LOW..IGH of the balanced matrix to upper
// Hessenberg form, and the accumulation of the reflections into an explicit orthogonal matrix.

#include <cstdint>

namespace eigen {

// Smallest positive double whose reciprocal does not overflow: DMACH(1), or 1 / DMACH(2) when
// DMACH(1) * DMACH(2) < 1.
double safe_minimum();

// Deacrg(N, LOW, IGH, A, LDA, ORT): reduces A in place; ORT and the entries below the subdiagonal
// keep the Householder vectors.
void Deacrg(int32_t n, int32_t low, int32_t igh, double* a, int32_t lda, double* ort);

// Debcrg(N, LOW, IGH, A, LDA, ORT, Z): Z (leading dimension LDA) := the product of the reflections.
void Debcrg(int32_t n, int32_t low, int32_t igh, const double* a, int32_t lda, double* ort, double* z);

}  // namespace eigen

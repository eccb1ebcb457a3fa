#pragma once
// The matrix inverse of the model: Gauss-Jordan elimination without pivoting, worked row by row
// through the direct-access scratch file XINVF (one matrix row per record), so that memory holds
// only four rows at a time.

#include <cstdint>
#include <span>

namespace model {

// The unit on which XINVF is connected during one call.
constexpr int32_t XINVF_UNIT = 29;

// MATINV(A, N, IFLAG, LDA1, LDA2): inverts the leading N x N block of A (double precision, LDA1 x
// LDA2, stored column by column) in place. IFLAG := 1 when inverted; 0 when an exactly zero pivot
// was met (no tolerance, no row exchange), and then A is unchanged. Arguments that do not describe
// a matrix inside A (N < 1, N above an extent, A shorter than LDA1 x LDA2) give 0 at once and
// touch nothing. XINVF lives in the private scratch folder and is deleted on every exit.
void MATINV(std::span<double> A, int32_t N, int32_t& IFLAG, int32_t LDA1, int32_t LDA2);

}  // namespace model

#pragma once
// Matrices over the stages (I − A, its inverse, Q) and how they are shown: one result table, the
// rows numbered and the columns named by stage.

#include <cstdint>

#include "platform/core/arrays.h"
#include "state/capacity.h"

namespace model {

using StageMatrix = core::Matrix<float, state::MAX_STAGES, state::MAX_STAGES>;
using StageVector = core::Vector<float, state::MAX_STAGES>;

// TABLE(i, j) := m(i, j), ROW_NUMBERS(i) := i, ROW_LABELS(i) := "Σειρά_" + i and COL_LABELS(j) :=
// "Στήλη" + j (two positions) for i, j = 1..n.
void tabulate_stage_matrix(const StageMatrix& m, int32_t n);

// The matrix tabulated, then PRINTNNN(n, n, kind, false, COL_LABELS).
void show_stage_matrix(const StageMatrix& m, int32_t n, int32_t kind);

}  // namespace model

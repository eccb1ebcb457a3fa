#pragma once
// The matrix I − A of the transition rates, its inverse, and the long-run stock that constant
// recruitment leads to: x* = (I − A′)⁻¹ r.

#include <cstdint>

#include "model/stage_matrix_table.h"

namespace model {

// I − A and its inverse in single precision, as the last GETMATRIXIMA left them (N x N corner).
inline StageMatrix IMA;
inline StageMatrix INVIMA;       // zeros after a singular I − A
inline StageMatrix INVIMA_COPY;  // the inverse the long-run stock is taken from; kept when singular
// The last GETMATRIXIMA met an exactly zero pivot (decided afresh by every call).
inline bool IMA_SINGULAR = false;

// GETMATRIXIMA(N, XOUT, NOX): I − A from the N x N corner of TRANSITION into IMA, its inverse
// (MATINV) into INVIMA and INVIMA_COPY. A singular I − A sets IMA_SINGULAR and shows the warning
// box; XOUT is then left as it was. Otherwise, unless NOX, XOUT(i) := the sum over j of
// INFLOWS(j) × (I − A)⁻¹(j, i), each term rounded to a whole number (halves away from zero).
// N outside 1..55 has nothing to invert: IMA_SINGULAR is set, nothing else happens.
void GETMATRIXIMA(int32_t N, StageVector& XOUT, bool NOX);

// SHOWI_A(CHECKED): the action of "Ε&μφάνιση της μήτρας [Ι-Α]" (CHECKED is not used): I − A as a
// table of KIND_I_MINUS_A, then, when it is regular, its inverse as a table of KIND_I_MINUS_A_INV.
// Refused with a box until the initial data of the current file have been shown; with no stages
// it ends at once.
void SHOWI_A(int32_t CHECKED);

}  // namespace model

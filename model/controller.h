#pragma once
// The tracking controller of the optimal control: the finite-horizon linear-quadratic tracking
// problem on x(t) = F x(t − 1) + D u(t), whose state holds the stocks of the N stages and the
// recruits into them, and whose control is the recruits of the period. A backward Riccati
// recursion gives every period's feedback rule u(t) = G(t) x(t − 1) + g(t); the rules are kept in
// the direct-access scratch files FEEDBACK and g_vector; a forward pass applies them from the
// present state, rounding every state and control to whole persons.

#include <cstdint>

namespace model {

// The units of the scratch files while a run of the optimal control lasts.
constexpr int32_t G_VECTOR_UNIT = 18;
constexpr int32_t FEEDBACK_UNIT = 20;

// CALC_OPT_CONTR(NU, NX, T): NU = N stages, NX = 2N, T the horizon. Takes the model from COEFF_A,
// INITIAL_STOCK and INFLOWS, the desired states from XTRAJ(1..2N, 1..T) and the weights (the
// diagonals of R(t)) from WEIGHTS(1..T, 1..2N). Opens FEEDBACK and g_vector in the private scratch
// folder and leaves them open for the caller to delete (delete_controller_files()).
//
// Returns true when the run completed: XTRAJ(·, t + 1) := x*(t) for t = 0..T (column 1 the present
// state unrounded, the others whole numbers), WEIGHTS(k, t) := u*(t)_k (whole numbers), and
// OPT_SOLVED := true. Returns false, after its box, when D'KD comes out singular in some period
// or when the states or controls are not finite numbers; XTRAJ, WEIGHTS and OPT_SOLVED are then as
// they were. Sizes outside 1 ≤ NU ≤ 55, NX = 2 NU, 1 ≤ T ≤ 199 give false at once, touching nothing.
//
// Arithmetic in single precision (D'KD inverted in double precision by MATINV): every product sums
// its terms in increasing index order, each term and each partial sum rounded to single precision;
// the three-term sums of the recursion and the two-term sums of the forward pass are formed in
// double precision in the order written and rounded once.
bool CALC_OPT_CONTR(int32_t NU, int32_t NX, int32_t T);

// Closes FEEDBACK and g_vector, deleting both files (nothing happens for a unit not connected).
void delete_controller_files();

}  // namespace model

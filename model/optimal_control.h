#pragma once
// The optimal-control action and its input file. OPTIMAL_CONTROL.d, in the current directory, is
// free-format text read in groups, every read starting on a new line:
//   1. T                  the planning horizon, 1..199 periods
//   2. T reads of 2N      the desired state of each period: the stocks of stages 1..N, then the
//                         recruits into them
//   3. T reads of 2N      the weights of each period: of the deviations of the stocks, then of the
//                         recruits (the diagonal of R(t))

#include <cstdint>

namespace model {

// The unit of OPTIMAL_CONTROL.d while the action reads it.
constexpr int32_t OPTIMAL_CONTROL_UNIT = 14;

// OPTIMAL_CONTROL(CHECKED): the action of "Ε&φαρμογή αρίστου ελέγχου" (CHECKED is not used).
// Refused with a box until the initial data of the current file have been shown. Reads the file
// (a missing file is created empty, then box 1), shows the desired states (KIND_OC_DESIRED) and the
// weights (KIND_OC_WEIGHTS), runs CALC_OPT_CONTR and, when it completes, shows the optimal states
// (KIND_OC_STATE, periods 0..T) and controls (KIND_OC_CONTROL), and commits OC_HORIZON, XDES_PLOT and
// XOPT_PLOT for the chart per stage together with the OPT_SOLVED the controller set. A read that
// fails shows the box of its group and nothing else; a stopped controller leaves an earlier solution
// as it was. The scratch files of the controller are deleted after the last table, whichever way
// the action ends.
void OPTIMAL_CONTROL(int32_t CHECKED);

}  // namespace model

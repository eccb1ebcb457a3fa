#pragma once
// The chart per stage: after an optimal control, the desired and the optimal stock path of one
// stage that the user picks in dialog 112, drawn by GRAPHS, then their RMSE and Theil's inequality
// coefficient U in the information window until the user presses Enter.

#include <cstdint>

#include "platform/core/window_ops.h"
#include "state/model_state.h"

namespace display {

// The menu routine of "Γρά&φημα για κάθε στάδιο" (4.9). Without a solved optimal control, or
// without template 112, a warning box. Dialog 112 offers the names of the N stages; the last one
// selected is charted by PLOT_ESTIM. With none selected: a beep and a notice in the information
// window for 2800 ms. CHECKED is not used.
void GET_ESTIM_NAMES_FORPLOT(int32_t CHECKED);

// The routine of the list 1008 of dialog 112: the selected name becomes the stage to chart.
void GETESTIMNAME(win::DIALOG& DLG, int32_t CONTROL_ID, int32_t CALLBACK_TYPE);

// The chart of stage STAGE_NAME (one of X_LABELS 1..N; else a warning box): the desired and the
// optimal path over periods 0..OC_HORIZON, in columns 1 and 2 of PLOT_SERIES, drawn by GRAPHS;
// after the chart's click, RMSE and U (single precision, all periods) in the information window and
// the wait for Enter there.
void PLOT_ESTIM(int32_t N, const state::Label& STAGE_NAME);

}  // namespace display

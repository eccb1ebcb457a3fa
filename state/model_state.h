#pragma once
// The planning model as the reader leaves it and the initial-data action completes it.

#include <cstdint>

#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "state/capacity.h"

namespace state {

using Label = core::FixedText<LABEL_LENGTH>;

inline int32_t N_STAGES = 0;   // N
inline int32_t N_PERIODS = 0;  // M
// (i, j): share or count of the people of stage i who are in stage j one period later.
inline core::Matrix<float, MAX_STAGES, 200> TRANSITION;
// The rates copy of TRANSITION (stability, Q forecast, optimal control).
inline core::Matrix<float, MAX_STAGES, MAX_STAGES> COEFF_A;
inline core::Vector<float, MAX_STAGES> LEAVERS;        // leavers, then leaving rates
inline core::Vector<float, MAX_STAGES> INITIAL_STOCK;
inline core::Vector<float, MAX_STAGES> INFLOWS;        // recruits per period into each stage
inline float INFLOW_TOTAL = 0.0f;
inline int32_t N_ROW_LABELS = 0;
// Names of the stock and outflow series: stages 1..N, then the total.
inline core::Vector<Label, MAX_SERIES> X_LABELS;
inline core::Vector<Label, MAX_SERIES> W_LABELS;

// The optimal control's hand-over to the tracking controller and back. XTRAJ(i, p): component i of
// the desired state of period p as read; after the controller, column t + 1 holds the optimal state
// of period t (t = 0..T). WEIGHTS(p, k): weight k of period p as read; after the controller,
// WEIGHTS(k, t) holds the optimal recruits into stage k in period t.
inline core::Matrix<float, XTRAJ_ROWS, XTRAJ_COLS> XTRAJ;
inline core::Matrix<float, WEIGHTS_ROWS, WEIGHTS_COLS> WEIGHTS;

// Back to the values at program start (tests).
void reset_model();

}  // namespace state

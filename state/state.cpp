/*
 * Resets the shared model, flags, message buffers and the table and chart requests to their start
 * values. It also fills and reads the message buffers through the fixed-length C-text helpers.
 */
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace state {

void reset_model() {
    N_STAGES = 0;
    N_PERIODS = 0;
    TRANSITION.fill(0.0f);
    COEFF_A.fill(0.0f);
    LEAVERS.fill(0.0f);
    INITIAL_STOCK.fill(0.0f);
    INFLOWS.fill(0.0f);
    INFLOW_TOTAL = 0.0f;
    N_ROW_LABELS = 0;
    X_LABELS.fill(Label());
    W_LABELS.fill(Label());
    XTRAJ.fill(0.0f);
    WEIGHTS.fill(0.0f);
}

void reset_flags() {
    FILE_OPEN = false;
    DATA_READ = false;
    GIVEN_AS_RATES = true;
    RATES_READY = true;
    OPT_SOLVED = false;
    INITIAL_DATA_SHOWN = false;
    // WAIT_ENTER, DATA_UNIT and INFO_YPIXELS are atomics, so these assignments are atomic stores.
    WAIT_ENTER = false;
    STOCK_CHART_REQ = false;
    OUTFLOW_CHART_REQ = false;
    Q_CHART_REQ = false;
    DATA_UNIT = 0;
    // Same value as INFO_WINDOW, the unit of the information window.
    INFO_UNIT = 10;
    INFO_YPIXELS = 0;
}

void clear_messages() {
    // The empty literal leaves a NUL followed by blanks, so msg_text() then returns an empty view.
    MSG_TEXT = core::set_c_text("", MSG_LENGTH);
    MSG_CAPTION = core::set_c_text("", MSG_LENGTH);
}

void set_messages(std::string_view text, std::string_view caption) {
    // Each literal is cut or blank-padded to MSG_LENGTH, and msg_text() and msg_caption() return
    // only the part before the NUL.
    MSG_TEXT = core::set_c_text(text, MSG_LENGTH);
    MSG_CAPTION = core::set_c_text(caption, MSG_LENGTH);
}

std::string_view msg_text() { return core::c_text(MSG_TEXT); }
std::string_view msg_caption() { return core::c_text(MSG_CAPTION); }

void reset_table_request() {
    TABLE.fill(0.0f);
    // Zero also marks no LIMIT_ROW, since the long-run row is recognised by its number.
    ROW_NUMBERS.fill(0);
    ROW_LABELS.fill(Label());
    COL_LABELS.fill(Label());
}

void reset_chart_request() {
    PLOT_SERIES.fill(0.0f);
    STOCK_PATH.fill(0.0f);
    OUTFLOW_PATH.fill(0.0f);
    CHART_TITLE = "";
    CHART_YLABEL = "";
    OC_HORIZON = 0;
    XOPT_PLOT.fill(0.0f);
    XDES_PLOT.fill(0.0f);
}

}  // namespace state

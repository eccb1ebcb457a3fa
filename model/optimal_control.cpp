#include "model/optimal_control.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "display/table_printer.h"
#include "model/controller.h"
#include "model/input_file.h"
#include "model/notices.h"
#include "model/prerequisites.h"
#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "platform/core/list_read.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace model {

namespace {

using state::MAX_HORIZON;

// The boxes of the three groups of the file.
constexpr Box kHorizonBox{" Δεν διαβάστηκε σωστά η διάρκεια προγραμματισμού. ",
                          " Πρόσεξε ! Λάθος στο συνολικό χρόνο προγραμματισμού "};
constexpr Box kDesiredBox{" Δεν διαβάστηκαν σωστά το επιθυμητό trajectory του συστήματος. ",
                          " Πρόσεξε ! Λάθος στην ανάγνωση της επιθυμητής ακολουθίας "};
constexpr Box kWeightsBox{" Δεν διαβάστηκαν σωστά οι συντελεστές βαρύτητας για κάθε περίοδο. ",
                          " Πρόσεξε ! Λάθος στην ανάγνωση των συντελεστών βαρύτητας "};

// Every read of groups 2 and 3 fills the first 2N values, which are then copied to their array.
core::Vector<float, state::MAX_STATE> read_buffer;

// The desired stocks of periods 1..T as read, kept for the chart per stage: the controller
// overwrites XTRAJ with the optimal states.
using DesiredStocks = core::Matrix<float, MAX_HORIZON, state::MAX_STAGES>;

// Groups 1 to 3 into XTRAJ and WEIGHTS; the horizon, or nothing after the box of the group that
// failed.
std::optional<int32_t> read_file(int32_t nx) {
    int32_t horizon = 0;
    int status = 0;
    core::UNIT_READ_LIST(OPTIMAL_CONTROL_UNIT, core::ReadList().add(horizon), &status);
    if (status != core::IOSTAT_OK) {
        show_warning(kHorizonBox);
        return std::nullopt;
    }
    if (horizon < 1 || horizon > MAX_HORIZON) {
        show_box(std::string(kHorizonBox.text) + "Η διάρκεια T είναι " + std::to_string(horizon) +
                     ", ενώ πρέπει να είναι από 1 έως " + std::to_string(MAX_HORIZON) + ". ",
                 kHorizonBox.caption, win::MSG_WARNING);
        return std::nullopt;
    }
    for (int32_t p = 1; p <= horizon; ++p) {
        if (!read_finite(OPTIMAL_CONTROL_UNIT, read_buffer.data(), nx)) {
            show_warning(kDesiredBox);
            return std::nullopt;
        }
        for (int32_t k = 1; k <= nx; ++k) state::XTRAJ(k, p) = read_buffer(k);
    }
    for (int32_t p = 1; p <= horizon; ++p) {
        if (!read_finite(OPTIMAL_CONTROL_UNIT, read_buffer.data(), nx)) {
            show_warning(kWeightsBox);
            return std::nullopt;
        }
        for (int32_t k = 1; k <= nx; ++k) state::WEIGHTS(p, k) = read_buffer(k);
    }
    return horizon;
}

// The file read from its first line, the unit closed again (the file kept) however the reading ends.
std::optional<int32_t> read_input(int32_t nx) {
    const InputFile file(OPTIMAL_CONTROL_UNIT, "OPTIMAL_CONTROL.d");
    if (!file.is_open()) return std::nullopt;
    state::clear_messages();
    return read_file(nx);
}

// FEEDBACK and g_vector go when the action ends, whichever way.
class ControllerFiles {
public:
    ControllerFiles() = default;
    ~ControllerFiles() { delete_controller_files(); }
    ControllerFiles(const ControllerFiles&) = delete;
    ControllerFiles& operator=(const ControllerFiles&) = delete;
};

// The chart per stage's arrays, committed together once the controller has completed: both paths
// start from the present state (row 1); then the desired stocks as read and the optimal stocks.
void commit_chart_paths(int32_t n, int32_t horizon, const DesiredStocks& desired) {
    state::OC_HORIZON = horizon;
    state::XOPT_PLOT.fill(0.0f);
    state::XDES_PLOT.fill(0.0f);
    for (int32_t k = 1; k <= n; ++k) {
        for (int32_t p = 1; p <= horizon + 1; ++p) state::XOPT_PLOT(p, k) = state::XTRAJ(k, p);
        for (int32_t p = 1; p <= horizon; ++p) state::XDES_PLOT(p + 1, k) = desired(p, k);
        state::XDES_PLOT(1, k) = state::XTRAJ(k, 1);
    }
}

}  // namespace

void OPTIMAL_CONTROL(int32_t /*CHECKED*/) {
    if (!initial_data_shown()) return;
    const int32_t n = state::N_STAGES;
    if (n < 1 || n > state::MAX_STAGES) return;  // no model to steer
    const int32_t nx = 2 * n;
    const std::optional<int32_t> read = read_input(nx);
    if (!read) return;
    const int32_t T = *read;

    // The desired states, then the weights, as read.
    auto desired = std::make_unique<DesiredStocks>();
    for (int32_t p = 1; p <= T + 1; ++p) state::ROW_NUMBERS(p) = p;
    for (int32_t k = 1; k <= nx; ++k) {
        state::COL_LABELS(k) = "    x_" + core::two_position(k);
        for (int32_t p = 1; p <= T; ++p) state::TABLE(p, k) = state::XTRAJ(k, p);
    }
    for (int32_t k = 1; k <= n; ++k)
        for (int32_t p = 1; p <= T; ++p) (*desired)(p, k) = state::TABLE(p, k);
    display::PRINTNNN(nx, T, state::KIND_OC_DESIRED, false, state::COL_LABELS);

    for (int32_t k = 1; k <= nx; ++k) {
        const std::string index = core::two_position(k);
        state::COL_LABELS(k) = "  R (" + index + "," + index + ")";
        for (int32_t p = 1; p <= T; ++p) state::TABLE(p, k) = state::WEIGHTS(p, k);
    }
    display::PRINTNNN(nx, T, state::KIND_OC_WEIGHTS, false, state::COL_LABELS);

    const ControllerFiles files;
    if (!CALC_OPT_CONTR(n, nx, T)) return;
    commit_chart_paths(n, T, *desired);

    // The optimal states of periods 0..T, then the optimal recruits decided at periods 0..T − 1.
    for (int32_t p = 1; p <= T + 1; ++p) state::ROW_NUMBERS(p) = p - 1;
    for (int32_t k = 1; k <= nx; ++k) {
        state::COL_LABELS(k) = "   x*_" + core::two_position(k);
        for (int32_t p = 1; p <= T + 1; ++p) state::TABLE(p, k) = state::XTRAJ(k, p);
    }
    display::PRINTNNN(nx, T + 1, state::KIND_OC_STATE, false, state::COL_LABELS);

    for (int32_t k = 1; k <= n; ++k) {
        state::COL_LABELS(k) = "   u*_" + core::two_position(k);
        for (int32_t p = 1; p <= T; ++p) state::TABLE(p, k) = state::WEIGHTS(k, p);
    }
    display::PRINTNNN(n, T, state::KIND_OC_CONTROL, false, state::COL_LABELS);
}

}  // namespace model

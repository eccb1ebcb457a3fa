/*
 * Arms chart requests from the menu and runs the series choice for a forecast chart. Dialog 111
 * routes its events to GETPLOTN, which appends each selected name to the scratch names file and
 * stores the title and label texts. When the dialog closes, PLOTVARCALL0 reads the file back and
 * keeps the last occurrence of each name that is among those offered. It then copies the matching
 * PLOT_SERIES columns into chosen_series in choice order and hands them to GRAPHS. UNIQUE_NAMES
 * and chosen_series persist between calls, but are refilled on each call.
 */
#include "display/chart_requests.h"

#include <string>
#include <vector>

#include "display/notices.h"
#include "display/graph_type.h"
#include "platform/core/formats.h"
#include "platform/core/list_read.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"

namespace display {
namespace {

constexpr int32_t SERIES_DIALOG = 111;
constexpr int32_t CONFIRM_BUTTON = 1;
constexpr int32_t NAME_LIST = 1005;
constexpr int32_t TITLE_BOX = 1006;
constexpr int32_t LABEL_BOX = 1007;
// The unit the names file is opened on here, written by GETPLOTN, read back and then deleted.
constexpr int32_t NAMES_UNIT = 62;
constexpr std::string_view NAMES_FILE = ",tempnames";

// The chosen names without repeats, in order.
std::vector<state::Label> UNIQUE_NAMES;
// The chosen series, column k the k-th chosen name's.
core::Matrix<float, GRAPH_POINTS, GRAPH_SERIES_COLUMNS> chosen_series;

// The trailing blanks are part of the title as stored.
const AxisTitle kTimeAxisTitle{"Χρονικες περίοδοι   "};

// The title and label are blanked so that a chart drawn later does not reuse texts typed for an
// earlier one. GETPLOTN fills them again during the dialog.
void arm(bool& request) {
    state::CHART_TITLE = "";
    state::CHART_YLABEL = "";
    request = true;
}

// The names offered for a chart: stages 1..N and the total.
const core::Vector<state::Label, state::MAX_SERIES>& offered_names(ForecastChart chart) {
    // Both Stock and QStock are offered X_LABELS.
    return chart == ForecastChart::Outflow ? state::W_LABELS : state::X_LABELS;
}

// The records of ",tempnames", in file order.
std::vector<state::Label> read_back() {
    std::vector<state::Label> names;
    // Rewound because the writes from GETPLOTN leave the unit at its end. Reading stops at the
    // first failed read or nonzero iostat.
    core::UNIT_REWIND(NAMES_UNIT);
    std::string name;
    int iostat = 0;
    while (core::UNIT_READ_LINE(NAMES_UNIT, name, state::LABEL_LENGTH, &iostat) == 0 && iostat == 0)
        names.emplace_back(name);
    return names;
}

// Each name once, at the place of its last occurrence.
std::vector<state::Label> last_occurrences(const std::vector<state::Label>& names) {
    // Each name is kept only if no later entry equals it, which makes this quadratic in the number
    // of records. For example, A B A C gives B A C.
    std::vector<state::Label> kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool again = false;
        for (std::size_t j = i + 1; j < names.size() && !again; ++j) again = names[j] == names[i];
        if (!again) kept.push_back(names[i]);
    }
    return kept;
}

// The position of a name among the N + 1 names offered, 0 when it is not among them.
int32_t offered_position(const state::Label& name, int32_t n, ForecastChart chart) {
    const auto& names = offered_names(chart);
    // Names are numbered from 1, and N + 1 includes the total. The first match wins.
    for (int32_t c = 1; c <= n + 1; ++c)
        if (names(c) == name) return c;
    return 0;
}

// The notice for a count of names the chart cannot take, and the right-button press after it.
void count_notice() {
    // The text stays for 2.8 seconds and is cleared. The right-button press is then awaited, and
    // the information window is made active again.
    win::ACTIVATE_WINDOW_UNIT(state::INFO_WINDOW);
    win::CHOOSE_FONT(NOTICE_FONT);
    win::CLEAR_WINDOW(0);
    draw_lines({{30, 40, "  ΠΡΟΣΕΞΕ TON ΑΡΙΘΜΟ ΤΩΝ ΜΕΤΑΒΛΗΤΩΝ ΠΟΥ "},
                {30, 60, "ΕΠΕΛΕΞΕΣ ΓΙΑ ΝΑ ΕΜΦΑΝΙΣΤΟΥΝ ΣΕ ΔΙΑΓΡΑΜΜΑ. "},
                {30, 80, "  Προσπάθησε πάλι, με το σωστό τρόπο."}});
    win::PAUSE_MS(2800);
    win::CLEAR_WINDOW(0);
    await_right_press_in_info();
    win::ACTIVATE_WINDOW_UNIT(state::INFO_WINDOW);
}

}  // namespace

void PLOTSTOCK(int32_t) { arm(state::STOCK_CHART_REQ); }
void PLOTWASTE(int32_t) { arm(state::OUTFLOW_CHART_REQ); }
void PLOTSTOCK_Q(int32_t) { arm(state::Q_CHART_REQ); }

void PLOTVARCALL0(int32_t N, ForecastChart CHART, int32_t NPOINTS) {
    state::clear_messages();
    // Cleared before the argument checks, so an early return leaves no names chosen.
    UNIQUE_NAMES.clear();
    // Out-of-range counts return with no box and no chart.
    if (N < 1 || N > state::MAX_STAGES || NPOINTS < 1 || NPOINTS > GRAPH_POINTS) return;
    if (!state::FILE_OPEN) {
        show_box(" Προσοχή προηγείται το άνοιγμα του αρχείου των δεδομένων ",
                 " Δεν άνοιξε επιτυχώς το αρχείο των δεδομένων ", win::MSG_WARNING);
        await_right_press_in_info();
        return;
    }
    win::DIALOG dlg;
    if (!win::DIALOG_LOAD(dlg, SERIES_DIALOG)) {
        show_dialog_missing();
        await_right_press_in_info();
        return;
    }
    // The item count is set before the N + 1 texts are placed at positions 1..N + 1.
    win::DIALOG_SET_INT(dlg, NAME_LIST, N + 1, win::LIST_ITEM_COUNT);
    const auto& names = offered_names(CHART);
    for (int32_t c = 1; c <= N + 1; ++c) win::DIALOG_SET_TEXT(dlg, NAME_LIST, names(c).str(), c);

    // The file starts empty: what an earlier showing left is not taken for a choice.
    core::UNIT_OPEN(NAMES_UNIT, core::scratch_path(NAMES_FILE), "replace");
    // All four controls share GETPLOTN, which tells them apart by control id.
    for (const int32_t control : {NAME_LIST, TITLE_BOX, LABEL_BOX, CONFIRM_BUTTON})
        win::DIALOG_ON_EVENT(dlg, control, GETPLOTN);
    // This blocks until GETPLOTN closes the dialog on the button. Meanwhile each list selection
    // appends a record to the names file.
    win::DIALOG_RUN_MODAL(dlg);
    win::DIALOG_RELEASE(dlg);

    // Read-back names not found among the offered ones are dropped.
    for (const state::Label& name : last_occurrences(read_back()))
        if (offered_position(name, N, CHART) > 0) UNIQUE_NAMES.push_back(name);
    core::UNIT_CLOSE(NAMES_UNIT, "delete");

    const int32_t k = static_cast<int32_t>(UNIQUE_NAMES.size());
    // The notice does not end the call. With k of 0 GRAPHS is still called, with no series.
    if (k == 0 || k > N + 1) count_notice();
    // Only the stock and outflow requests are withdrawn; Q_CHART_REQ is left as it was.
    if (k > state::MAX_CHOSEN_SERIES) {
        show_box("Zήτησες γράφημα πολών (>8) μεταβλητών", "Δεν θα γίνει το γράφημα ", win::MSG_INFO);
        state::STOCK_CHART_REQ = false;
        state::OUTFLOW_CHART_REQ = false;
        return;
    }

    for (int32_t s = 1; s <= k; ++s) {
        // Column s takes the PLOT_SERIES column at the name's offered position. For example, if
        // the second chosen name is third in the list, column 2 receives PLOT_SERIES column 3.
        const int32_t c = offered_position(UNIQUE_NAMES[static_cast<std::size_t>(s - 1)], N, CHART);
        for (int32_t p = 1; p <= NPOINTS; ++p) chosen_series(p, s) = state::PLOT_SERIES(p, c);
    }
    // XSTART 0 makes the horizontal labels 0..NPOINTS - 1, and YEARS false keeps them as plain
    // numbers.
    GRAPHS(chosen_series, UNIQUE_NAMES, NPOINTS, k, 0, kTimeAxisTitle, false, state::CHART_TITLE, state::CHART_YLABEL);
}

void GETPLOTN(win::DIALOG& DLG, int32_t CONTROL_ID, int32_t /*CALLBACK_TYPE*/) {
    // Repeated selections append repeated records, which last_occurrences later reduces. The title
    // and label are overwritten on each event, so the last text entered is the one used.
    switch (CONTROL_ID) {
    case NAME_LIST: {
        std::string name;
        win::DIALOG_GET_TEXT(DLG, NAME_LIST, name, state::LABEL_LENGTH);
        core::UNIT_WRITE_FORMATTED(NAMES_UNIT, "(A)", {std::string_view(name)});
        break;
    }
    case TITLE_BOX:
        win::DIALOG_GET_TEXT(DLG, TITLE_BOX, state::CHART_TITLE);
        break;
    case LABEL_BOX:
        win::DIALOG_GET_TEXT(DLG, LABEL_BOX, state::CHART_YLABEL);
        break;
    case CONFIRM_BUTTON:
        win::DIALOG_CLOSE(DLG);
        break;
    default:
        break;
    }
}

}  // namespace display

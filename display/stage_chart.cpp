/*
 * Charts one stage's desired and optimal path after an optimal control has been solved.
 * GET_ESTIM_NAMES_FORPLOT checks the solved flag, fills the list of dialog 112 with the stage
 * labels and runs the dialog modally. The list callback GETESTIMNAME stores the picked name in
 * STAGE_NAME and sets NAME_CHOSEN; both are file-scope state that is read after the dialog
 * returns. PLOT_ESTIM then finds the name among X_LABELS, copies both paths into columns 1 and 2
 * of PLOT_SERIES and hands them to GRAPHS. After the chart closes, it shows the RMSE and Theil's U
 * computed from those same columns.
 */
#include "display/stage_chart.h"

#include <array>
#include <cmath>
#include <string>

#include "display/notices.h"
#include "display/graph_type.h"
#include "platform/core/formats.h"
#include "state/capacity.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/messages.h"

namespace display {
namespace {

constexpr int32_t STAGE_DIALOG = 112;
constexpr int32_t STAGE_LIST = 1008;
constexpr int32_t OK_BUTTON = 1;
constexpr int DIALOG_TEXT_LENGTH = 100;

// Shared with GETESTIMNAME: whether the dialog delivered a name, and the name.
int32_t NAME_CHOSEN = 0;
state::Label STAGE_NAME;

// The legend order matches the columns that PLOT_ESTIM fills: column 1 holds the desired path,
// column 2 the optimal one.
const std::array<state::Label, 2> kLegends{state::Label("ΕΠΙΘΥΜΗΤΗ           "),
                                           state::Label("ΑΡΙΣΤΗ ΤΡΟΧΙΑ       ")};
const AxisTitle kTimeAxisTitle{"Χρονικές περίοδοι   "};
constexpr std::string_view kTitle = "ΕΠΙΘΥΜΗΤΗ ΚΑΙ ΑΡΙΣΤΗ ΤΡΟΧΙΑ ΓΙΑ ΤΟ ΔΥΝΑΜΙΚΟ : ";

struct PathDistance {
    float rmse = 0.0f;
    float theil_u = 0.0f;
};

// RMSE and Theil's U of the desired path (PLOT_SERIES column 1) against the optimal one (column 2)
// over `points` points, in single precision. Two paths that are zero throughout are at distance 0.
PathDistance path_distance(int32_t points) {
    // PLOT_ESTIM passes points = OC_HORIZON + 1, which is at least 2, so n is never zero in the
    // divisions below.
    float squares = 0.0f, desired = 0.0f, optimal = 0.0f;
    for (int32_t p = 1; p <= points; ++p) {
        const float d = state::PLOT_SERIES(p, 1);
        const float o = state::PLOT_SERIES(p, 2);
        const float diff = d - o;
        squares += diff * diff;
        desired += d * d;
        optimal += o * o;
    }
    const float n = static_cast<float>(points);
    PathDistance out;
    out.rmse = std::sqrt(squares / n);
    // U = RMSE / (RMS(desired) + RMS(optimal)). For example, desired 1,1 against optimal 0,0 gives
    // squares 2, RMSE 1, scale 1 + 0 and U 1.
    const float scale = std::sqrt(desired / n) + std::sqrt(optimal / n);
    out.theil_u = scale == 0.0f ? 0.0f : out.rmse / scale;
    return out;
}

// 17 characters in the general form with 6 significant digits, then 3 blanks.
std::string statistic_text(float value) {
    std::string text;
    core::FORMAT_TO_TEXT(text, 20, "(G17.6)", {value});
    return text;
}

// Drawn in colour 15 in the information window and held for 2800 ms, then the window is cleared.
void no_name_notice() {
    win::ACTIVATE_WINDOW_UNIT(state::INFO_WINDOW);
    win::SOUND_BEEP(200, 200);
    win::CHOOSE_FONT(NOTICE_FONT);
    win::SET_DRAW_COLOUR(15);
    draw_lines({{10, 50, "ΔΕΝ ΕΧΕΙΣ ΕΠΙΛΕΞΕΙ ΚΑΠΟΙΟ ΟΝΟΜΑ."}, {10, 80, "ΠΡΟΣΠΑΘΗΣΕ ΞΑΝΑ ΠΡΟΣΕΚΤΙΚΟΤΕΡΑ."}});
    win::PAUSE_MS(2800);
    win::CLEAR_WINDOW(0);
}

}  // namespace

void GET_ESTIM_NAMES_FORPLOT(int32_t) {
    // Reset before any return, so a name from an earlier call is never charted when this dialog
    // ends without a selection.
    NAME_CHOSEN = 0;
    if (!state::OPT_SOLVED) {
        show_box("Προηγείται η επίλυση του προβλήματος αρίστου ελέγχου", "Δεν επιλύθηκε το πρόβλημα αρίστου ελέγχου",
                 win::MSG_WARNING);
        return;
    }
    win::DIALOG dlg;
    if (!win::DIALOG_LOAD(dlg, STAGE_DIALOG)) {
        show_dialog_missing();
        return;
    }
    // The same n bounds the list's item count and PLOT_ESTIM's search.
    const int32_t n = state::N_STAGES;
    win::DIALOG_SET_INT(dlg, STAGE_LIST, n, win::LIST_ITEM_COUNT);
    for (int32_t i = 1; i <= n; ++i) win::DIALOG_SET_TEXT(dlg, STAGE_LIST, state::X_LABELS(i).str(), i);
    // The callback runs on each list event, so only the last selection is left in STAGE_NAME.
    win::DIALOG_ON_EVENT(dlg, STAGE_LIST, GETESTIMNAME);
    win::DIALOG_RUN_MODAL(dlg);
    win::DIALOG_RELEASE(dlg);
    // Still 0 when the dialog closed without any list event.
    if (NAME_CHOSEN == 0) {
        no_name_notice();
        return;
    }
    PLOT_ESTIM(n, STAGE_NAME);
}

void GETESTIMNAME(win::DIALOG& DLG, int32_t CONTROL_ID, int32_t /*CALLBACK_TYPE*/) {
    if (CONTROL_ID == STAGE_LIST) {
        std::string text;
        win::DIALOG_GET_TEXT(DLG, STAGE_LIST, text, DIALOG_TEXT_LENGTH);
        // Cut to LABEL_LENGTH characters, the width of a stage label, before PLOT_ESTIM compares
        // it with X_LABELS.
        STAGE_NAME = core::first_chars(text, state::LABEL_LENGTH);
        NAME_CHOSEN = 1;
    } else if (CONTROL_ID == OK_BUTTON) {
        // Only the OK button closes the dialog from here; events from other controls are ignored.
        win::DIALOG_CLOSE(DLG);
    }
}

void PLOT_ESTIM(int32_t N, const state::Label& STAGE_NAME) {
    const int32_t t = state::OC_HORIZON;
    // A horizon outside 1..MAX_HORIZON returns with nothing drawn and no message.
    if (t < 1 || t > state::MAX_HORIZON) return;
    int32_t j = 0;
    // The search is bounded by both N and MAX_STAGES. The j == 0 test stops it at the first match,
    // so a duplicate name resolves to the lowest index.
    for (int32_t i = 1; i <= std::min(N, state::MAX_STAGES) && j == 0; ++i)
        if (state::X_LABELS(i) == STAGE_NAME) j = i;
    if (j == 0) {
        show_box("Δεν υπάρχει το όνομα της μεταβλητής που επέλεξες", "Δεν έγινε σωστή επιλογή ονόματος",
                 win::MSG_WARNING);
        return;
    }
    // Periods 0..OC_HORIZON make OC_HORIZON + 1 rows; a horizon of 10 gives 11 points.
    const int32_t points = t + 1;
    for (int32_t p = 1; p <= points; ++p) {
        state::PLOT_SERIES(p, 1) = state::XDES_PLOT(p, j);
        state::PLOT_SERIES(p, 2) = state::XOPT_PLOT(p, j);
    }
    // The title carries at most 14 characters of the name; the statistics line below shows the
    // whole name.
    const ChartTitle title(std::string(kTitle) + core::first_chars(STAGE_NAME.str(), 14));
    GRAPHS(state::PLOT_SERIES, kLegends, points, 2, 0, kTimeAxisTitle, false, title, VerticalTitle());

    // Computed after GRAPHS returns, from the PLOT_SERIES columns filled above, which GRAPHS
    // receives only as a const reference.
    const PathDistance distance = path_distance(points);
    win::ACTIVATE_WINDOW_UNIT(state::INFO_WINDOW);
    win::CHOOSE_FONT(NOTICE_FONT);
    win::SET_DRAW_COLOUR_RGB(0xFFFFFF);
    win::CLEAR_WINDOW(0);
    const std::string stage = "Σύγκριση μεταξύ ονομαστικής και άριστης τροχιάς. Δυναμικό : " + STAGE_NAME.str();
    const std::string u = "Συντελεστής ανισότητας U του Theil :" + statistic_text(distance.theil_u);
    const std::string rmse = "RMSE : " + statistic_text(distance.rmse);
    draw_lines({{35, 30, stage}, {35, 60, u}, {35, 80, rmse}, {35, 110, "(Πάτησε το Enter)"}});
    // Waits for Enter in the active window, which is the information window activated above.
    win::AWAIT_ENTER_LINE(win::GET_ACTIVE_WINDOW_UNIT());
    win::CLEAR_WINDOW(0);
}

}  // namespace display

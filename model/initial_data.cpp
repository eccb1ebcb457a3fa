#include "model/initial_data.h"

#include <cmath>
#include <string>

#include "display/table_printer.h"
#include "model/notices.h"
#include "model/reader.h"
#include "model/stability.h"
#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace model {

namespace {

using state::BLANK_CELL;
using state::COL_LABELS;
using state::MAX_STAGES;
using state::ROW_LABELS;
using state::TABLE;

// Every cell empty, the rows numbered, the stages named.
void start_table_request(int n) {
    TABLE.fill(BLANK_CELL);
    for (int k = 1; k <= state::MAX_TABLE_ROWS; ++k) state::ROW_NUMBERS(k) = k;
    for (int i = 1; i <= state::N_ROW_LABELS; ++i) ROW_LABELS(i) = "Σειρά_" + core::two_position(i);
    ROW_LABELS(n + 1) = "Αρχ. συνθήκες       ";
    ROW_LABELS(n + 2) = "Εισερχόμενοι        ";
    for (int j = 1; j <= n; ++j) COL_LABELS(j) = "Στήλη" + core::two_position(j);
}

// The model into the table: the movements (also into COEFF_A), the initial stocks, the recruits;
// for rates the leaving rate of each stage, 1 minus its rates; the leavers or leaving rates.
void table_pass(int n) {
    if (state::RATES_READY) {
        COL_LABELS(n + 1) = " Διάνυσμα w*        ";
        COL_LABELS(n + 2) = " Σύνολα             ";
    } else {
        COL_LABELS(n + 1) = "Απερχόμενοι         ";
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) {
            TABLE(i, j) = state::TRANSITION(i, j);
            state::COEFF_A(i, j) = state::TRANSITION(i, j);
        }
        TABLE(n + 1, j) = state::INITIAL_STOCK(j);
        TABLE(n + 2, j) = state::INFLOWS(j);
    }
    if (state::RATES_READY) {
        for (int i = 1; i <= n; ++i) {
            float rate = 1.0f;
            for (int j = 1; j <= n; ++j) rate -= state::TRANSITION(i, j);
            state::LEAVERS(i) = rate;
        }
    }
    for (int i = 1; i <= n; ++i) TABLE(i, n + 1) = state::LEAVERS(i);
}

// The stages whose counts-table row total `fails`, as "2, 5"; empty when none.
template <typename Test>
std::string stages_where(const core::Vector<float, MAX_STAGES>& totals, int n, Test fails) {
    std::string stages;
    for (int i = 1; i <= n; ++i)
        if (fails(totals(i))) stages += (stages.empty() ? "" : ", ") + std::to_string(i);
    return stages;
}

// A row total of 0 (no movements and no leavers) cannot divide, nor one beyond single precision.
// False after the refusal's box.
bool totals_divide(const core::Vector<float, MAX_STAGES>& totals, int n) {
    const std::string zero = stages_where(totals, n, [](float t) { return t == 0.0f; });
    const std::string huge = stages_where(totals, n, [](float t) { return !std::isfinite(t); });
    if (zero.empty() && huge.empty()) return true;
    const std::string reason = !zero.empty() ? "είναι 0 στο στάδιο " + zero
                                             : "είναι πολύ μεγάλο για να υπολογιστεί στο στάδιο " + huge;
    show_box(" Δεν γίνεται η μετατροπή σε συντελεστές: το σύνολο της σειράς (μετακινήσεις και αποχωρήσεις) " +
                 reason + ". Διόρθωσε το αρχείο των δεδομένων. ",
             " Πρόσεξε ! Λάθος στα δεδομένα των σταδίων ", win::MSG_WARNING);
    return false;
}

// The counts table with its totals, then the counts turned into rates. False when the action
// ends here: a stage cannot be converted, or an action run while the table waited for its click
// has changed the model (closed the file, read another one, converted the counts itself).
bool show_counts_and_convert(int n) {
    ROW_LABELS(n + 1) = "Εισερχόμενοι        ";
    for (int j = 1; j <= n; ++j) TABLE(n + 1, j) = state::INFLOWS(j);
    // The counts and their row totals are kept here: the table arrays belong to whichever
    // action shows a table next.
    core::Matrix<float, MAX_STAGES, MAX_STAGES> counts;
    core::Vector<float, MAX_STAGES> totals;
    for (int i = 1; i <= n; ++i) {
        float total = 0.0f;
        for (int j = 1; j <= n + 1; ++j) total += TABLE(i, j);
        TABLE(i, n + 2) = total;
        totals(i) = total;
        for (int j = 1; j <= n; ++j) counts(i, j) = TABLE(i, j);
    }
    for (int j = 1; j <= n; ++j) {
        float total = 0.0f;
        for (int i = 1; i <= n + 1; ++i) total += TABLE(i, j);
        TABLE(n + 2, j) = total;
    }
    ROW_LABELS(n + 2) = "Σύνολα              ";
    COL_LABELS(n + 2) = "Σύνολα              ";
    for (int i = n + 1; i <= n + 2; ++i)
        for (int j = n + 1; j <= n + 2; ++j) TABLE(i, j) = BLANK_CELL;

    const uint64_t reads = completed_reads();
    display::PRINTNNN(n + 2, n + 2, state::KIND_INITIAL_COUNTS, false, COL_LABELS);
    if (!state::DATA_READ || state::RATES_READY || completed_reads() != reads) return false;

    if (!totals_divide(totals, n)) {
        state::INITIAL_DATA_SHOWN = false;
        return false;
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) state::TRANSITION(i, j) = counts(i, j) / totals(i);
    state::RATES_READY = true;
    return true;
}

// The rates table: N + 2 rows for a file of rates (with the initial stocks and the recruits), N
// for a converted file of counts; each rate row's total rounded to a whole number.
void show_rates(int n) {
    const int32_t rows = state::GIVEN_AS_RATES ? n + 2 : n;
    for (int i = 1; i <= n; ++i) {
        float total = 0.0f;
        for (int j = 1; j <= n + 1; ++j) total += TABLE(i, j);
        TABLE(i, n + 2) = std::round(total);
    }
    display::PRINTNNN(n + 2, rows, state::KIND_INITIAL_RATES, false, COL_LABELS);
}

void name_series(int n) {
    for (int j = 1; j <= n; ++j) {
        state::X_LABELS(j) = "    x_" + core::two_position(j);
        state::W_LABELS(j) = "    w_" + core::two_position(j);
    }
    state::X_LABELS(n + 1) = "   Σύνολο           ";
    state::W_LABELS(n + 1) = "   Σύνολο           ";
}

}  // namespace

void SHOWDATA(int32_t /*CHECKED*/) {
    state::clear_messages();
    const int n = state::N_STAGES;
    if (!state::DATA_READ || n < 1 || n > MAX_STAGES) {
        show_box(" Προηγείται η ανάγνωση των δεδομένων. ", " Δεν διαβάστηκαν τα δεδομένα ", win::MSG_WARNING);
        return;
    }
    const uint64_t reads = completed_reads();
    start_table_request(n);
    table_pass(n);
    if (!state::RATES_READY) {
        if (!show_counts_and_convert(n)) return;
        // Anew for the rates: a table shown meanwhile by another action may have used the arrays.
        start_table_request(n);
        table_pass(n);
    }
    show_rates(n);
    // An action run while the pages waited may have closed the file or read another one.
    if (!state::DATA_READ || completed_reads() != reads) return;

    EIGEN(n, n, n);

    name_series(n);
    state::OPT_SOLVED = false;
    state::INITIAL_DATA_SHOWN = true;
}

}  // namespace model

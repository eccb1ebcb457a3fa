#include "model/reader.h"

#include <cmath>
#include <span>
#include <string>

#include "model/input_file.h"
#include "model/notices.h"
#include "platform/core/arrays.h"
#include "platform/core/list_read.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"

namespace model {

namespace {

using state::MAX_STAGES;

uint64_t reads_done = 0;

// The boxes of the five groups.
constexpr Box kGroupBox[] = {
    {" Λάθος στην ανάγνωση των δεδομένων. ", " Δεν διαβάστηκαν τα δεδομένα "},
    {" Δεν διαβάστηκε η μήτρα μετατροπής της κατάστασης του συστήματος. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση της μήτρας μετατροπής "},
    {" Δεν διαβάστηκαν ή δεν δόθηκαν σωστά οι εκροές από κάθε στάδιο. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση των αποχωρούντων από κάθε στάδιο "},
    {" Δεν διαβάστηκαν ή δεν δόθηκαν σωστά οι αρχικές συνθήκες. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση των αρχικών συνθηκών "},
    {" Δεν διαβάστηκε ή δεν δόθηκε σωστά το διάνυσμα των εισροών. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση των εισροών σε κάθε στάδιο "},
};

enum Group { GROUP_SIZES = 1, GROUP_TRANSITIONS, GROUP_LEAVERS, GROUP_STOCKS, GROUP_INFLOWS };

// The model as the file gives it, gathered before anything of the shared model is replaced.
struct FileModel {
    int32_t n = 0, m = 0;
    core::Matrix<float, MAX_STAGES, MAX_STAGES> transition;
    core::Vector<float, MAX_STAGES> leavers;
    core::Vector<float, MAX_STAGES> stock;
    core::Vector<float, MAX_STAGES + 1> inflows;  // N recruits, then the total
    bool counts = false;
};

void show_group_box(Group group) { show_warning(kGroupBox[group - 1]); }

void show_no_file_notice() {
    show_notice({{10, 30, "ΠΡΟΣΟΧΗ ! ΠΡΟΗΓΕΙΤΑΙ ΤΟ ΑΝΟΙΓΜΑ"},
                 {13, 60, " ΤΟΥ ΑΡΧΕΙΟΥ ΤΩΝ ΔΕΔΟΜΕΝΩΝ."},
                 {25, 90, "Προσπάθησε ξανά προσεκτικότερα."}},
                15, 4000);
}

void show_success_notice() {
    // Drawn in the colour the information window has.
    show_notice({{7, 30, " ΟΛΟΚΛΗΡΩΘΗΚΕ ΕΠΙΤΥΧΩΣ,"},
                 {7, 60, "Η ΑΝΑΓΝΩΣΗ ΤΩΝ ΔΕΔΟΜΕΝΩΝ."},
                 {7, 90, "Προχώρησε στην επιλογή εμφάνισης των αρχικών δεδομένων."}},
                -1, 3800);
}

// One read of `count` single-precision values, `stride` elements apart; false (after the group's
// box) when the read fails or a value is not a finite number.
bool read_values(Group group, float* first, int count, int stride = 1) {
    if (read_finite(state::DATA_UNIT, first, count, stride)) return true;
    show_group_box(group);
    return false;
}

bool read_sizes(FileModel& file) {
    int status = 0;
    core::UNIT_READ_LIST(state::DATA_UNIT, core::ReadList().add(file.n).add(file.m), &status);
    if (status != core::IOSTAT_OK) {
        show_group_box(GROUP_SIZES);
        return false;
    }
    if (file.n < 1 || file.n > MAX_STAGES) {
        show_box(" Λάθος στην ανάγνωση των δεδομένων. Ο αριθμός των σταδίων N είναι " + std::to_string(file.n) +
                     ", ενώ πρέπει να είναι από 1 έως " + std::to_string(MAX_STAGES) + ". ",
                 kGroupBox[0].caption, win::MSG_WARNING);
        return false;
    }
    return true;
}

// The recruitment rule: a total of 0 becomes the sum of the recruits, any other total turns the
// N values into its shares. False (after box 5) when the result is not finite.
bool apply_recruitment(FileModel& file) {
    const int n = file.n;
    float& total = file.inflows(n + 1);
    if (total == 0.0f) {
        total = 0.0f;
        for (int i = 1; i <= n; ++i) total += file.inflows(i);
    } else {
        for (int i = 1; i <= n; ++i) file.inflows(i) = total * file.inflows(i);
    }
    for (int i = 1; i <= n + 1; ++i) {
        if (!std::isfinite(file.inflows(i))) {
            show_group_box(GROUP_INFLOWS);
            return false;
        }
    }
    return true;
}

// The five groups, in file order. False after the failing group's box.
bool read_file(FileModel& file) {
    if (!read_sizes(file)) return false;
    const int n = file.n;
    for (int i = 1; i <= n; ++i) {
        if (!read_values(GROUP_TRANSITIONS, &file.transition(i, 1), n, MAX_STAGES)) return false;
    }
    // An entry of 1.0 or more in absolute value means counts of people.
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) file.counts = file.counts || std::fabs(file.transition(i, j)) >= 1.0f;
    if (file.counts && !read_values(GROUP_LEAVERS, &file.leavers(1), n)) return false;
    if (!read_values(GROUP_STOCKS, &file.stock(1), n)) return false;
    if (!read_values(GROUP_INFLOWS, &file.inflows(1), n + 1)) return false;
    return apply_recruitment(file);
}

// The file becomes the shared model.
void commit(const FileModel& file) {
    const int n = file.n;
    state::N_STAGES = n;
    state::N_PERIODS = file.m;
    state::N_ROW_LABELS = n;
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) state::TRANSITION(i, j) = file.transition(i, j);
    for (int i = 1; i <= n; ++i) {
        // A rates file leaves LEAVERS to the initial-data action, which computes the leaving rates.
        if (file.counts) state::LEAVERS(i) = file.leavers(i);
        state::INITIAL_STOCK(i) = file.stock(i);
        state::INFLOWS(i) = file.inflows(i);
    }
    state::INFLOW_TOTAL = file.inflows(n + 1);
    if (file.counts) {
        state::RATES_READY = false;
        state::GIVEN_AS_RATES = false;
    }
    state::DATA_READ = true;
    ++reads_done;
}

}  // namespace

uint64_t completed_reads() { return reads_done; }

void READ_DATA(int32_t /*CHECKED*/) {
    state::clear_messages();
    state::INFO_UNIT = 10;
    if (!state::FILE_OPEN) {
        show_no_file_notice();
        return;
    }
    if (state::DATA_READ) {
        show_box("Εγινε η ανάγνωση. Προχώρησε στην επιλογή εμφάνισης των αρχικών δεδομένων. ",
                 "Πραγματοποιήθηκε ήδη η ανάγνωση των δεδομένων ", win::MSG_INFO);
        return;
    }
    const int32_t unit = state::DATA_UNIT;
    if (!core::unit_is_file(unit)) {
        // Nothing to read from: a free unit must not be connected to a default file here.
        show_no_file_notice();
        return;
    }

    // Every read starts from the first line and from the flags' start values; the initial data of
    // an earlier model no longer stand for what is being read.
    state::INITIAL_DATA_SHOWN = false;
    state::RATES_READY = true;
    state::GIVEN_AS_RATES = true;
    int status = 0;
    core::UNIT_REWIND(unit, &status);
    FileModel file;
    if (status != 0) {
        show_group_box(GROUP_SIZES);
        return;
    }
    if (!read_file(file)) return;
    commit(file);
    show_success_notice();
    core::UNIT_CLOSE(unit);
}

}  // namespace model

/*
 * Gates the analyses on the model's flags: each test shows its own box when it fails, and the
 * caller stops. forecast_size chains three tests in order: the data read, the rates ready and the
 * initial data shown. It then checks the stages and periods against the table capacities and
 * yields them only when every test passes.
 */
#include "model/prerequisites.h"

#include <string>

#include "model/notices.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"

namespace model {

bool initial_data_shown() {
    if (state::INITIAL_DATA_SHOWN) return true;
    show_box(" Προηγείται η «Εμφάνιση αρχικών στοιχείων». ", " Δεν εμφανίστηκαν τα αρχικά στοιχεία ",
             win::MSG_WARNING);
    return false;
}

namespace {

bool forecast_data_ready() {
    if (!state::DATA_READ) {
        show_box(" Προηγείται η ανάγνωση των δεδομένων. ", " Δεν διαβάστηκαν τα δεδομένα ", win::MSG_WARNING);
        return false;
    }
    // This is checked after DATA_READ, so a model never read gets the read box rather than this
    // one; this box alone uses the information icon.
    if (!state::RATES_READY) {
        show_box(" Προηγείται ο υπολογισμός της μήτρας Α των συντελεστών. ",
                 " Εμφάνισε τα δεδομένα για τον υπολογισμό της μήτρας Α ", win::MSG_INFO);
        return false;
    }
    return initial_data_shown();
}

bool forecast_sizes_fit(int32_t n, int32_t m) {
    if (n < 1 || n > state::MAX_STAGES) {
        show_box(" Ο αριθμός των σταδίων N είναι " + std::to_string(n) + ", ενώ πρέπει να είναι από 1 έως " +
                     std::to_string(state::MAX_STAGES) + ". ",
                 " Πρόσεξε ! Λάθος στον αριθμό των σταδίων ", win::MSG_WARNING);
        return false;
    }
    // M may be 0, which gives a forecast of one row, period 0 only.
    if (m < 0 || m > state::MAX_PERIODS) {
        show_box(" Ο αριθμός των περιόδων πρόβλεψης M είναι " + std::to_string(m) +
                     ", ενώ πρέπει να είναι από 0 έως " + std::to_string(state::MAX_PERIODS) + ". ",
                 " Πρόσεξε ! Λάθος στον αριθμό των περιόδων ", win::MSG_WARNING);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ForecastSize> forecast_size() {
    state::clear_messages();
    if (!forecast_data_ready()) return std::nullopt;
    const ForecastSize size{state::N_STAGES, state::N_PERIODS};
    if (!forecast_sizes_fit(size.n, size.m)) return std::nullopt;
    return size;
}

}  // namespace model

/*
 * Builds test models in one of two ways: through the real open, read and show actions, or by
 * writing the shared model state and flags directly. Also writes rates data files and fills the
 * controller's trajectory and weight arrays. load_model needs a fresh program first.
 */
#include "tests/model/model_setup.h"

#include <sstream>
#include <stdexcept>

#include "platform/automation.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "tests/model/model_session.h"

namespace model_test {

void load_model(const std::string& path) {
    open_data_file(path);
    read_data();
    // Each step is checked through its flag, so a failed read stops the test here instead of at a
    // later, unrelated expectation.
    if (!state::DATA_READ) throw std::runtime_error("not read: " + path);
    show_data();
    if (!state::INITIAL_DATA_SHOWN) throw std::runtime_error("initial data not shown: " + path);
    // Clearing the transcript here keeps the read and show output out of what the analysis under
    // test records.
    automation::reset();
}

void set_model(const RatesModel& model) {
    const int n = static_cast<int>(model.rates.size());
    state::N_STAGES = n;
    state::N_PERIODS = model.periods;
    state::N_ROW_LABELS = n;
    state::INFLOW_TOTAL = 0.0f;
    for (int i = 1; i <= n; ++i) {
        float leaving = 1.0f;
        for (int j = 1; j <= n; ++j) {
            const float rate = model.rates[i - 1][j - 1];
            state::TRANSITION(i, j) = rate;
            state::COEFF_A(i, j) = rate;
            // A row's rates plus its leaving rate sum to 1. For example, a chain_model row of 0.6
            // and 0.25 leaves 0.15.
            leaving -= rate;
        }
        state::LEAVERS(i) = leaving;
        state::INITIAL_STOCK(i) = model.stocks[i - 1];
        state::INFLOWS(i) = model.inflows[i - 1];
        state::INFLOW_TOTAL += model.inflows[i - 1];
    }
    // These flags make the actions treat the model as read and shown, as if the real read and show
    // steps had run.
    state::DATA_READ = true;
    state::RATES_READY = true;
    state::GIVEN_AS_RATES = true;
    state::INITIAL_DATA_SHOWN = true;
}

RatesModel chain_model(int n, int periods) {
    RatesModel model;
    model.periods = periods;
    model.rates.assign(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(n), 0.0f));
    for (int i = 0; i < n; ++i) {
        model.rates[i][i] = 0.6f;
        if (i + 1 < n) model.rates[i][i + 1] = 0.25f;
        model.stocks.push_back(static_cast<float>(10 + 3 * i));
        model.inflows.push_back(i % 3 == 0 ? 2.0f : 0.0f);
    }
    return model;
}

std::string rates_file(const RatesModel& model) {
    std::ostringstream out;
    // Nine significant digits let each float read back as the same value.
    out.precision(9);
    out << model.rates.size() << ' ' << model.periods << '\n';
    for (const auto& row : model.rates) {
        for (float v : row) out << v << ' ';
        out << '\n';
    }
    for (float v : model.stocks) out << v << ' ';
    out << '\n';
    for (float v : model.inflows) out << v << ' ';
    out << "0\n";
    return out.str();
}

void hand_over(const Tracking& tracking) {
    // Filling with -1 first leaves every entry beyond the given periods and values at -1.
    state::XTRAJ.fill(-1.0f);
    state::WEIGHTS.fill(-1.0f);
    for (std::size_t p = 0; p < tracking.desired.size(); ++p) {
        for (std::size_t k = 0; k < tracking.desired[p].size(); ++k) {
            // The indices are swapped: XTRAJ is (value, period), while WEIGHTS is (period, value).
            state::XTRAJ(static_cast<int>(k + 1), static_cast<int>(p + 1)) = tracking.desired[p][k];
            state::WEIGHTS(static_cast<int>(p + 1), static_cast<int>(k + 1)) = tracking.weights[p][k];
        }
    }
}

}  // namespace model_test

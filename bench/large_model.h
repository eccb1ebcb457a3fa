#pragma once
// The model of the benchmarks at its largest: n stages of rates with a third of the moves zero and
// each row keeping 50 to 95 % of its people (COEFF_A the same rates, LEAVERS the rest); stocks of a
// few hundred and recruits of a few tens per stage; read and shown as far as the flags go. Set
// directly in the shared model, or written as a data file of rates.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "state/capacity.h"

#include "state/flags.h"
#include "state/model_state.h"

namespace bench {

inline void set_large_model(int n, int m, uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    state::N_STAGES = n;
    state::N_PERIODS = m;
    state::INFLOW_TOTAL = 0.0f;
    for (int i = 1; i <= n; ++i) {
        float sum = 0.0f;
        for (int j = 1; j <= n; ++j) {
            const float v = u(gen) < 0.35f ? 0.0f : u(gen);
            state::TRANSITION(i, j) = v;
            sum += v;
        }
        const float keep = 0.5f + 0.45f * u(gen);
        float leaving = 1.0f;
        for (int j = 1; j <= n; ++j) {
            state::TRANSITION(i, j) = sum > 0.0f ? state::TRANSITION(i, j) * keep / sum : 0.0f;
            state::COEFF_A(i, j) = state::TRANSITION(i, j);
            leaving -= state::TRANSITION(i, j);
        }
        state::LEAVERS(i) = leaving;
        state::INITIAL_STOCK(i) = static_cast<float>(static_cast<int>(100.0f + 400.0f * u(gen)));
        state::INFLOWS(i) = static_cast<float>(static_cast<int>(40.0f * u(gen)));
        state::INFLOW_TOTAL += state::INFLOWS(i);
    }
    state::DATA_READ = true;
    state::INITIAL_DATA_SHOWN = true;
}

// The forecasts' model: N = 55 stages, M = 198 periods.
inline void set_large_model() { set_large_model(state::MAX_STAGES, state::MAX_PERIODS, 55198u); }

// The forecasts' model as a data file of rates (every value exactly as set).
inline std::string large_model_file() {
    set_large_model();
    const int n = state::N_STAGES;
    std::string text = std::to_string(n) + " " + std::to_string(state::N_PERIODS) + "\n";
    char value[32];
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            std::snprintf(value, sizeof value, "%.9g ", static_cast<double>(state::TRANSITION(i, j)));
            text += value;
        }
        text += "\n";
    }
    for (int i = 1; i <= n; ++i) text += std::to_string(static_cast<int>(state::INITIAL_STOCK(i))) + " ";
    text += "\n";
    for (int i = 1; i <= n; ++i) text += std::to_string(static_cast<int>(state::INFLOWS(i))) + " ";
    text += "0\n";
    return text;
}

}  // namespace bench

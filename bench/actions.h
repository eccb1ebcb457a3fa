#pragma once
// What the benchmarks time of the actions, shared by the bare runs and the runs inside the started
// program: the computation of I − A with its inverse and both tables; that of the Q forecast with Q,
// its table and the forecast table; that of the stability analysis (a double copy of COEFF_A,
// DEVCRG and DEPIRG, as EIGEN does it, without its table and verdict); one page of the forecast
// table (199 periods by 11 columns, the largest page there is), drawn by PRINTNNN with its wait
// answered; the program's largest line chart (8 series of 49 points and their legend) in a 640 x 480
// window.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "display/table_printer.h"
#include "eigen/entry_points.h"
#include "model/i_minus_a.h"
#include "model/q_forecast.h"
#include "model/stage_matrix_table.h"
#include "model/stock_table.h"
#include "platform/automation.h"
#include "state/capacity.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/charting/line_chart.h"

namespace bench {

// I − A and its inverse, both tabulated (the last table left in TABLE).
inline void i_minus_a_computation(int n) {
    model::StageVector unused;
    model::GETMATRIXIMA(n, unused, true);
    model::tabulate_stage_matrix(model::IMA, n);
    model::tabulate_stage_matrix(model::INVIMA, n);
}

// Q and its table, then the Q forecast of m periods into `stocks`, its table left in TABLE.
inline void q_forecast_computation(int n, int m, model::StockRows& stocks) {
    model::form_matrix_q(n);
    model::tabulate_stage_matrix(model::MATRIX_Q, n);
    model::project_q_forecast(n, m, model::MATRIX_Q, state::INITIAL_STOCK, stocks);
}

// Returns the performance index (to be kept from the optimiser).
inline double stability_computation(int n) {
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> a(un * un);
    std::vector<eigen::Complex> values(un), vectors(un * un);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            a[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * un] = state::COEFF_A(i, j);
    eigen::DEVCRG(n, a.data(), n, values.data(), vectors.data(), n);
    return eigen::DEPIRG(n, n, a.data(), n, values.data(), vectors.data(), n);
}

// The Q forecast of the model in the shared arrays, leaving its table in TABLE.
inline void prepare_forecast_page() {
    auto stocks = std::make_unique<model::StockRows>();
    q_forecast_computation(state::N_STAGES, state::N_PERIODS, *stocks);
}

inline void draw_forecast_page() {
    display::PRINTNNN(11, state::N_PERIODS + 1, state::KIND_FORECAST, false, state::COL_LABELS);
}

// Times the chart drawn again and again into the active window (the chart window, 640 x 480); the
// transcript of what was drawn is cleared outside the timing.
inline void time_line_chart(benchmark::State& st) {
    const auto value = [](int32_t s, int32_t p) {
        return static_cast<float>(100.0 * s + 40.0 * std::sin(p / 5.0 + s));
    };
    for (auto _ : st) {
        auto chart = chart_fixture::set_up_line_chart(49, 8, value);
        const auto status = chart_fixture::draw_line_chart(chart);
        if (status[0] != 0 || status[1] != 0) st.SkipWithError("the chart was not drawn");
        st.PauseTiming();
        automation::reset();
        automation::process_events();
        st.ResumeTiming();
    }
}

}  // namespace bench

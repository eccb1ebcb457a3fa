// Inside the started program: the program runs as in the tests (automation hook, offscreen, every
// box and page answered at once) with the largest model (N = 55 stages, M = 198 periods) read and its
// initial data shown from the menu. The computations of I − A, both forecasts and the stability
// analysis are timed as in the bare benchmark (bench_forecast), each right after the window layer
// has drawn; then whole menu actions with their table pages, one table page alone (bare:
// bench_table_page) and the program's largest line chart (bare: bench_charting). It reports; it is
// not a gate.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/actions.h"
#include "bench/large_model.h"
#include "bench/temp_folder.h"
#include "display/table_printer.h"
#include "model/forecast.h"
#include "model/i_minus_a.h"
#include "model/q_forecast.h"
#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "shell/main_program.h"
#include "shell/menu_bar.h"
#include "tests/platform/test_layer.h"
#include "state/capacity.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace {

constexpr int N = state::MAX_STAGES;
constexpr int M = state::MAX_PERIODS;

std::string folder;

void start_program() {
    static bool started = false;
    if (started) return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    folder = bench::temp_folder();
    automation::start({shell::INITIALSETTINGS, [] { shell::DROVENA(); }});
    if (!automation::run_until(automation::main_program_idle, 60000)) throw std::runtime_error("no idle state");
    const std::string file = folder + "/largest.d";
    std::ofstream(file) << bench::large_model_file();
    automation::queue_file_choice(file);
    automation::choose_menu(1, 1);  // open
    automation::choose_menu(3, 1);  // read
    automation::choose_menu(3, 3);  // initial data
    if (!state::INITIAL_DATA_SHOWN || state::N_STAGES != N || state::N_PERIODS != M)
        throw std::runtime_error("the largest model was not read");
    automation::reset();
}

// What the program does between two actions: the window layer draws and handles its events.
void layer_runs(benchmark::State& st) {
    st.PauseTiming();
    win::ACTIVATE_WINDOW_UNIT(state::INFO_WINDOW);
    win::CLEAR_WINDOW(0);
    automation::process_events();
    st.ResumeTiming();
}

void BM_IMinusA_InProgram(benchmark::State& st) {
    start_program();
    for (auto _ : st) {
        layer_runs(st);
        bench::i_minus_a_computation(N);
        benchmark::DoNotOptimize(state::TABLE.data());
    }
}

void BM_UsualForecast_InProgram(benchmark::State& st) {
    start_program();
    for (auto _ : st) {
        layer_runs(st);
        model::project_usual_forecast(N, M);
        benchmark::DoNotOptimize(state::OUTFLOW_PATH.data());
    }
}

void BM_QForecast_InProgram(benchmark::State& st) {
    start_program();
    auto stocks = std::make_unique<model::StockRows>();
    for (auto _ : st) {
        layer_runs(st);
        bench::q_forecast_computation(N, M, *stocks);
        benchmark::DoNotOptimize(state::TABLE.data());
    }
}

void BM_Stability_InProgram(benchmark::State& st) {
    start_program();
    for (auto _ : st) {
        layer_runs(st);
        benchmark::DoNotOptimize(bench::stability_computation(N));
    }
}

// A whole menu action, every page answered at once; the pages shown are counted.
void menu_action(benchmark::State& st, int32_t menu, int32_t item) {
    start_program();
    std::size_t pages = 0;
    for (auto _ : st) {
        automation::reset();
        automation::choose_menu(menu, item);
        st.PauseTiming();
        pages = 0;
        for (const auto& w : automation::windows()) pages += w.unit == 63;
        automation::process_events();
        st.ResumeTiming();
    }
    st.counters["pages"] = static_cast<double>(pages);
}

void BM_QForecastAction(benchmark::State& st) { menu_action(st, 4, 6); }
void BM_UsualForecastAction(benchmark::State& st) { menu_action(st, 4, 3); }

// One page of the forecast table: 199 periods by 11 columns (the largest page there is).
void BM_TablePage(benchmark::State& st) {
    start_program();
    bench::prepare_forecast_page();
    for (auto _ : st) {
        bench::draw_forecast_page();
        st.PauseTiming();
        automation::process_events();
        st.ResumeTiming();
    }
}

// The program's largest line chart (8 series of 49 points, legend) drawn into a 640 x 480 window of
// the started program, as bench_charting draws it with the layer alone.
void BM_LineChart_InProgram(benchmark::State& st) {
    start_program();
    testing_layer::open_window(chart_fixture::CHART_UNIT, 640, 480);
    bench::time_line_chart(st);
    win::CLOSE_WINDOW_UNIT(chart_fixture::CHART_UNIT, "");
}

BENCHMARK(BM_IMinusA_InProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsualForecast_InProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QForecast_InProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stability_InProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineChart_InProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QForecastAction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsualForecastAction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

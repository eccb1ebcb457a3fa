// One page of the forecast table at the largest model (199 periods by 11 columns, the largest page
// there is) drawn by PRINTNNN with the window layer alone, offscreen in its test mode, its wait
// answered at once: the bare time of a table page (bench_in_program draws the same page inside the
// started program). It reports; it is not a gate (the aim is 10 ms a page).

#include <benchmark/benchmark.h>

#include "bench/actions.h"
#include "bench/large_model.h"
#include "bench/offscreen_main.h"
#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"

namespace {

void BM_TablePage(benchmark::State& st) {
    static const bool started = [] {
        automation::start({});
        win::OPEN_WINDOW_UNIT(state::INFO_WINDOW, "Eνδείξεις - Κατατοπιστικές πληροφορίες");
        bench::set_large_model();
        bench::prepare_forecast_page();
        return true;
    }();
    benchmark::DoNotOptimize(started);
    for (auto _ : st) {
        bench::draw_forecast_page();
        st.PauseTiming();
        automation::reset();
        automation::process_events();
        st.ResumeTiming();
    }
}

BENCHMARK(BM_TablePage)->Unit(benchmark::kMillisecond);

}  // namespace

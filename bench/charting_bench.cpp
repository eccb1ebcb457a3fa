// One full line chart as the program draws its largest: the records preset and set up as the chart
// driver does, then the frame, 8 series of 49 points (the most the program charts) and their
// legend, drawn into a 640 x 480 window offscreen through the window layer (in its test mode, so the
// transcript of what is drawn is kept too; it is cleared outside the timing). It reports; it is
// not a gate.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/automation.h"
#include "tests/charting/line_chart.h"
#include "tests/platform/test_layer.h"

namespace {

float value(int32_t s, int32_t p) { return static_cast<float>(100.0 * s + 40.0 * std::sin(p / 5.0 + s)); }

void BM_LineChart(benchmark::State& st) {
    testing_layer::start();
    testing_layer::open_window(chart_fixture::CHART_UNIT, 640, 480);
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

BENCHMARK(BM_LineChart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

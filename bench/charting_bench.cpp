// One full line chart as the program draws its largest: the records preset and set up as the chart
// driver does, then the frame, 8 series of 49 points (the most the program charts) and their
// legend, drawn into a 640 x 480 window offscreen through the window layer (in its test mode, so the
// transcript of what is drawn is kept too; it is cleared outside the timing). It reports; it is
// not a gate.

#include <benchmark/benchmark.h>

#include "bench/actions.h"
#include "tests/charting/line_chart.h"
#include "tests/platform/test_layer.h"

namespace {

void BM_LineChart(benchmark::State& st) {
    testing_layer::start();
    testing_layer::open_window(chart_fixture::CHART_UNIT, 640, 480);
    bench::time_line_chart(st);
}

BENCHMARK(BM_LineChart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

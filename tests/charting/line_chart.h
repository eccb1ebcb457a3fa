#pragma once
// The program's line chart, set up on the charting library's records as the chart driver sets it
// up: a line chart over K categories (the periods 0, 1, ...) with up to 8 series in the driver's
// styles, titles in fonts 3 and 4, white background, black frame, the Y axis with outside ticks,
// one decimal and a zero line, no grid. Shared by the tests and the benchmark.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "charting/records.h"
#include "platform/core/fixed_text.h"

namespace chart_fixture {

inline constexpr int32_t CHART_UNIT = 15;

struct LineChart {
    charting::CHART_RECORD chart;
    std::array<charting::SERIES_RECORD, 8> series{};
    std::array<charting::AXIS_RECORD, 2> axes{};  // X, Y
    std::vector<float> data;                       // series after series, K values each
    std::vector<core::FixedText<20>> labels;       // one per point
    int32_t npoints = 0, nseries = 0;
    std::array<int32_t, 4> preset_status{};        // chart, series, X axis, Y axis
};

// Point p (from 1) of series s (from 1).
using Values = std::function<float(int32_t s, int32_t p)>;

// The records of a chart of `nseries` series of `npoints` points for a drawing surface of width x
// height pixels (the viewport covers it all), titled "Πρόβλεψη αποθεμάτων" with the axis titles
// "Περίοδοι" and "Απόθεμα"; legends "    x_ 1", "    x_ 2", ...
LineChart set_up_line_chart(int32_t npoints, int32_t nseries, const Values& value, int width = 640,
                            int height = 480);

// DRAW_CHART_FRAME and DRAW_CATEGORY_SERIES into the active window; their statuses.
std::array<int32_t, 2> draw_line_chart(LineChart& c);

}  // namespace chart_fixture

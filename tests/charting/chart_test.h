#pragma once
// The fixture of the drawing tests: the chart window (unit 15) open at 640 x 480 and active, what
// the test draws read back from the window's transcript, and charts preset from a few values.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "charting/records.h"
#include "platform/automation.h"
#include "tests/charting/chart_view.h"

namespace chart_test {

inline constexpr int W = 640, H = 480;

// Values from 3 to 47 over the points of series s.
float spread(int32_t s, int32_t p);

class ChartTest : public ::testing::Test {
protected:
    void SetUp() override;
    static automation::WindowRecord shown();
    // What this test drew: lines, texts in a font, shapes of a kind from shape number `first` on.
    std::vector<chart_view::Line> lines() const;
    std::vector<automation::DrawnText> texts_in(const std::string& font) const;
    static std::vector<automation::DrawnShape> shapes_of(automation::DrawnShape::Kind kind, std::size_t first);

    std::size_t first_shape = 0, first_text = 0;
};

// A chart from the presets: NSERIES series of NPOINTS points in `data` (category series on chart
// types 1..3, labelled "1", "2", ...; XY series otherwise), the X (or R) and the Y (or Theta) axis
// with `func` (category axes linear), the viewport over the window, no layout reset. A preset that
// fails, fails the test.
struct PresetChart {
    charting::CHART_RECORD chart;
    std::vector<charting::SERIES_RECORD> series;
    std::array<charting::AXIS_RECORD, 2> axes{};
    std::vector<float> data;
    std::vector<std::string> labels;
};
PresetChart preset_chart(int32_t type, std::vector<float> data, int32_t npoints, int32_t nseries = 1,
                         int32_t func = charting::AXIS_LINEAR);

}  // namespace chart_test

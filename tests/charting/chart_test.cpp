/*
 * Implements the drawing-test fixture. SetUp starts the test layer, opens the chart window and
 * records how many shapes and texts it already holds. lines(), texts_in() and shapes_of() can then
 * report only what the test drew afterwards. preset_chart builds a whole chart record through the
 * charting presets.
 */
#include "tests/charting/chart_test.h"

#include "tests/charting/line_chart.h"
#include "tests/platform/test_layer.h"

namespace chart_test {

using namespace charting;

// For non-negative s and p the remainder lies in 0..44, so values run 3..47. For example, s = 1, p
// = 2 gives (14 + 11) % 45 = 25, value 28.
float spread(int32_t s, int32_t p) { return static_cast<float>(3 + ((p * 7 + s * 11) % 45)); }

void ChartTest::SetUp() {
    testing_layer::start();
    testing_layer::open_window(chart_fixture::CHART_UNIT, W, H);
    // These counts mark where this test's drawing starts in the transcript.
    first_shape = shown().shapes.size();
    first_text = shown().texts.size();
}

automation::WindowRecord ChartTest::shown() { return *automation::window(chart_fixture::CHART_UNIT); }

std::vector<chart_view::Line> ChartTest::lines() const { return chart_view::lines(chart_fixture::CHART_UNIT, first_shape); }

std::vector<automation::DrawnText> ChartTest::texts_in(const std::string& font) const {
    return chart_view::texts_in(chart_fixture::CHART_UNIT, font, first_text);
}

// Static, so it takes its starting shape number as an argument instead of first_shape.
std::vector<automation::DrawnShape> ChartTest::shapes_of(automation::DrawnShape::Kind kind, std::size_t first) {
    std::vector<automation::DrawnShape> out;
    const auto all = shown().shapes;
    for (std::size_t i = first; i < all.size(); ++i)
        if (all[i].kind == kind) out.push_back(all[i]);
    return out;
}

PresetChart preset_chart(int32_t type, std::vector<float> data, int32_t npoints, int32_t nseries, int32_t func) {
    PresetChart c;
    c.data = std::move(data);
    c.series.resize(static_cast<std::size_t>(nseries));
    // Labels "1" to "npoints"; the list stays empty when npoints is zero or less.
    for (int32_t p = 1; p <= npoints; ++p) c.labels.push_back(std::to_string(p));
    EXPECT_EQ(CHART_PRESET(type, c.chart), CHART_OK);
    c.chart.DEFAULT_LAYOUT_FIRST = false;
    const bool category = is_category_chart(type);
    EXPECT_EQ(category ? CATEGORY_SERIES_PRESET(c.chart, npoints, c.labels, c.data, nseries, c.series)
                       : XY_SERIES_PRESET(c.chart, npoints, c.data, nseries, c.series),
              CHART_OK);
    const bool polar = type == CHART_POLAR;
    // Polar charts take R and Theta axes instead of X and Y. A category chart's first axis is
    // linear whatever func is.
    EXPECT_EQ(AXIS_PRESET(c.chart, nseries, c.series, polar ? AXIS_R : AXIS_X, category ? AXIS_LINEAR : func, c.axes[0]),
              CHART_OK);
    EXPECT_EQ(AXIS_PRESET(c.chart, nseries, c.series, polar ? AXIS_THETA : AXIS_Y, func, c.axes[1]), CHART_OK);
    return c;
}

}  // namespace chart_test

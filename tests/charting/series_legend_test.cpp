// Series drawing and the legend: the legend's layout, the failures and what each leaves drawn,
// bars from their base line, error bars, polar and XY points.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "charting/frame_axes.h"
#include "charting/records.h"
#include "charting/series_legend.h"
#include "platform/automation.h"
#include "tests/charting/chart_test.h"
#include "tests/charting/chart_view.h"
#include "tests/charting/line_chart.h"

namespace {

using namespace charting;
using chart_fixture::CHART_UNIT;
using chart_test::H;
using chart_test::spread;
using chart_test::W;
using chart_view::Line;
using chart_view::pixel_x;
using chart_view::pixel_y;

const std::string kLegendFont = "t'Courier New Greek'h20w9b";

using Series = chart_test::ChartTest;

TEST(LegendLayout, RowsColumnsAndBox) {
    const struct {
        int32_t n, rows, columns;
        double left;
    } cases[] = {{1, 1, 1, 4120}, {3, 1, 3, 2120}, {4, 1, 4, 1120}, {5, 2, 3, 2120},
                 {6, 2, 3, 2120}, {7, 2, 4, 1120}, {8, 2, 4, 1120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const LegendLayout l = legend_layout(c.n, 16.0f);
        EXPECT_EQ(l.rows, c.rows);
        EXPECT_EQ(l.columns, c.columns);
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.width, 2000.0 * c.columns);
        EXPECT_EQ(l.height, 320.0 * c.rows);
        EXPECT_EQ(l.top, 6032 + 256 + 640);
    }
}

// The legend of 3, 5 and 9 series as drawn: one row of three; rows of three filled row by row;
// nothing at all for more than 8 (the series themselves drawn all the same).
TEST_F(Series, LegendOfThreeFiveAndNineSeries) {
    const struct {
        int32_t n;
        std::vector<std::array<int, 2>> cells;  // (row, column) of each entry
    } cases[] = {
        {3, {{1, 1}, {1, 2}, {1, 3}}},
        {5, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}},
        {9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The chart driver stops at 8 series; nine come straight from the presets.
        std::vector<float> data;
        for (int32_t s = 1; s <= c.n; ++s)
            for (int32_t p = 1; p <= 12; ++p) data.push_back(spread(s, p));
        auto chart = chart_test::preset_chart(CHART_LINES, data, 12, c.n);
        ASSERT_EQ(DRAW_CHART_FRAME(chart.chart, 2, chart.axes, c.n), CHART_OK);
        const std::size_t shapes = shown().shapes.size(), texts = shown().texts.size();
        ASSERT_EQ(DRAW_CATEGORY_SERIES(chart.chart, chart.labels, chart.data, c.n, chart.series, chart.axes[0],
                                       chart.axes[1]),
                  CHART_OK);
        EXPECT_EQ(chart.chart.LEGEND_ENTRIES, c.n);

        const auto entries = chart_view::texts_in(CHART_UNIT, kLegendFont, texts);
        ASSERT_EQ(entries.size(), c.cells.size());
        const LegendLayout l = legend_layout(c.n, 16.0f);
        for (std::size_t k = 0; k < entries.size(); ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(entries[k].text, "Data Range " + std::to_string(k + 1) + std::string(8, ' '));  // 20 characters
            const auto [row, column] = c.cells[k];
            EXPECT_NEAR(entries[k].x, pixel_x(l.left + (column - 1) * 2000 + 432, W), 1.0);
            EXPECT_NEAR(chart_view::centre_y(entries[k]), pixel_y(l.top + (row - 1) * 320 + 160, H), 1.0);
        }
        // The legend box, drawn again with every entry.
        int boxes = 0;
        for (const auto& r : shapes_of(automation::DrawnShape::Kind::Rect, shapes)) {
            if (r.control == 2 && r.points[0].x == pixel_x(l.left, W) && r.points[0].y == pixel_y(l.top, H) &&
                r.points[1].x == pixel_x(l.left + l.width, W) && r.points[1].y == pixel_y(l.top + l.height, H))
                ++boxes;
        }
        EXPECT_EQ(boxes, static_cast<int>(c.cells.size()));
        // 11 segments per series between consecutive category centres, whatever the legend.
        int segments = 0;
        for (const Line& line : chart_view::lines(CHART_UNIT, shapes))
            for (int p = 1; p < 12; ++p)
                if (line.x1 == pixel_x(1300 + (p - 0.5) / 12 * 7640, W) &&
                    line.x2 == pixel_x(1300 + (p + 0.5) / 12 * 7640, W))
                    ++segments;
        EXPECT_EQ(segments, 11 * c.n);
    }
}

// Every failure of the category routine, checked before anything is drawn, leaves nothing drawn
// and the record as it was; a second call on one frame draws its series again and stops at its
// first legend entry.
TEST_F(Series, CategoryFailuresLeaveNothingDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Chart = chart_fixture::LineChart;
    struct Case {
        const char* name;
        int32_t status;
        std::function<void(Chart&, int32_t&)> change;  // the chart and NSERIES
    };
    const std::vector<Case> cases{
        {"no series", CHART_BAD_COUNT, [](Chart&, int32_t& n) { n = 0; }},
        {"more series than records", CHART_BAD_COUNT, [](Chart&, int32_t& n) { n = 9; }},
        {"no frame", CHART_NO_FRAME, [](Chart& c, int32_t&) { c.chart.FRAMES_DRAWN = 0; }},
        {"no points", CHART_BAD_SERIES, [](Chart& c, int32_t&) { c.series[1].POINT_COUNT = 0; }},
        {"4 values per point", CHART_BAD_SERIES, [](Chart& c, int32_t&) { c.series[2].VALUES_PER_POINT = 4; }},
        {"error bars without errors", CHART_BAD_SERIES,
         [](Chart& c, int32_t&) { c.chart.CHART_TYPE = CHART_LINES_ERROR_BARS; }},
        {"data shorter than the series", CHART_BAD_SERIES, [](Chart& c, int32_t&) { c.data.resize(30); }},
        {"fewer labels than categories", CHART_BAD_SERIES, [](Chart& c, int32_t&) { c.labels.resize(11); }},
        {"X axis high 11 for 12 points", CHART_BAD_AXIS, [](Chart& c, int32_t&) { c.axes[0].AXIS_HIGH = 11; }},
        {"logarithmic X axis", CHART_BAD_AXIS, [](Chart& c, int32_t&) { c.axes[0].AXIS_FUNC = AXIS_LOG10; }},
        {"empty Y axis", CHART_BAD_AXIS, [](Chart& c, int32_t&) { c.axes[1].AXIS_HIGH = c.axes[1].AXIS_LOW; }},
        {"NaN at point 5 of series 2", CHART_BAD_RANGE, [nan](Chart& c, int32_t&) { c.data[12 + 4] = nan; }},
        {"1e30 in series 3", CHART_BAD_RANGE, [](Chart& c, int32_t&) { c.data[24 + 7] = 1e30f; }},
        {"0 on a logarithmic Y axis", CHART_BAD_RANGE, [](Chart& c, int32_t&) {
             c.axes[1].AXIS_FUNC = AXIS_LOG10;
             c.axes[1].AXIS_LOW = 1;
             c.data[3] = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = chart_fixture::set_up_line_chart(12, 3, spread);
        ASSERT_EQ(DRAW_CHART_FRAME(chart.chart, 2, chart.axes, 3), CHART_OK);
        int32_t nseries = 3;
        c.change(chart, nseries);
        const auto was = shown();
        const CHART_RECORD before = chart.chart;
        EXPECT_EQ(DRAW_CATEGORY_SERIES(chart.chart, chart.labels, chart.data, nseries, chart.series, chart.axes[0],
                                       chart.axes[1]),
                  c.status);
        EXPECT_EQ(shown().shapes.size(), was.shapes.size());
        EXPECT_EQ(shown().texts.size(), was.texts.size());
        EXPECT_EQ(chart.chart.LEGEND_ENTRIES, before.LEGEND_ENTRIES);
    }

    auto chart = chart_fixture::set_up_line_chart(12, 3, spread);
    ASSERT_EQ(chart_fixture::draw_line_chart(chart), (std::array<int32_t, 2>{CHART_OK, CHART_OK}));
    const auto first = shown();
    ASSERT_EQ(chart.chart.LEGEND_ENTRIES, 3);
    EXPECT_EQ(DRAW_CATEGORY_SERIES(chart.chart, chart.labels, chart.data, 3, chart.series, chart.axes[0], chart.axes[1]),
              CHART_BAD_TYPE);
    EXPECT_EQ(chart.chart.LEGEND_ENTRIES, 3);
    // Again: the 3 x 11 segments (series 1 to 3 have no markers) and the 12 labels, no legend entry.
    EXPECT_EQ(chart_view::lines(CHART_UNIT, first.shapes.size()).size(), 33u);
    EXPECT_EQ(shown().shapes.size(), first.shapes.size() + 33);
    EXPECT_EQ(shown().texts.size(), first.texts.size() + 12);
    EXPECT_EQ(chart_view::texts_in(CHART_UNIT, kLegendFont, first.texts.size()).size(), 0u);
}

// Bars of 2 series over 4 categories, 0.4 of a category wide less 16, from the value 0 when the
// axis starts below it, from the X axis line when it starts at 0, and from the top of the plot area
// when the whole axis lies below 0.
TEST_F(Series, BarsFromTheirBaseLine) {
    const struct {
        double low, high;
        double base;
    } cases[] = {{-10, 30, 4836}, {0, 40, 6032}, {-40, -10, 1248}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        const std::vector<float> data{20, -5, 10, 30, -20, 15, 5, 25};
        auto chart = chart_test::preset_chart(CHART_BARS, data, 4, 2);
        AXIS_RECORD& y = chart.axes[1];
        y.AXIS_LOW = c.low;
        y.AXIS_HIGH = c.high;
        y.TICK_INCREMENT = 10;
        ASSERT_EQ(DRAW_CHART_FRAME(chart.chart, 2, chart.axes, 2), CHART_OK);
        const std::size_t first = shown().shapes.size();
        ASSERT_EQ(DRAW_CATEGORY_SERIES(chart.chart, chart.labels, data, 2, chart.series, chart.axes[0], y), CHART_OK);
        std::vector<automation::DrawnShape> fills;
        for (const auto& r : shapes_of(automation::DrawnShape::Kind::Rect, first))
            if (r.control == 3) fills.push_back(r);
        // Each bar: black underneath, then its pattern (the legend's two samples follow).
        ASSERT_EQ(fills.size(), 2u * 8 + 2 * 2);
        const double y_of = 4784 / (c.high - c.low);
        for (int p = 0; p < 4; ++p) {
            for (int s = 0; s < 2; ++s) {
                SCOPED_TRACE(testing::Message() << "category " << p + 1 << " series " << s + 1);
                const auto& bar = fills[static_cast<std::size_t>(2 * (2 * p + s) + 1)];
                const double x = 1300 + (p + 0.1 + 0.4 * s) / 4 * 7640;
                const double top = 6032 - (data[static_cast<std::size_t>(4 * s + p)] - c.low) * y_of;
                EXPECT_EQ(bar.rgb, win::DEFAULT_PALETTE[static_cast<std::size_t>(COLOR_CYCLE(s + 1))]);
                EXPECT_EQ(bar.points[0].x, pixel_x(x, W));
                EXPECT_EQ(bar.points[1].x, pixel_x(x + 748, W));
                EXPECT_EQ(std::min(bar.points[0].y, bar.points[1].y), pixel_y(std::min(top, c.base), H));
                EXPECT_EQ(std::max(bar.points[0].y, bar.points[1].y), pixel_y(std::max(top, c.base), H));
            }
        }
    }
}

// A point of value 10 with error 2 gets a line from the y of 8 to that of 12 with caps 160 wide.
TEST_F(Series, ErrorBarsOnALineChart) {
    auto c = chart_test::preset_chart(CHART_LINES_ERROR_BARS, {10, 2, 20, 1, 5, 0}, 3);
    ASSERT_EQ(c.axes[1].AXIS_HIGH, 30.0);
    ASSERT_EQ(DRAW_CHART_FRAME(c.chart, 2, c.axes, 1), CHART_OK);
    const std::size_t first = shown().shapes.size();
    ASSERT_EQ(DRAW_CATEGORY_SERIES_ONE(c.chart, c.labels, c.data, c.series[0], c.axes[0], c.axes[1]), CHART_OK);
    const double x = 1300 + 0.5 / 3 * 7640;
    const auto y = [](double v) { return 6032 - v / 30 * 4784; };
    const std::vector<Line> expected{
        {pixel_x(x, W), pixel_y(y(10), H), pixel_x(x, W), pixel_y(y(12), H)},
        {pixel_x(x - 80, W), pixel_y(y(12), H), pixel_x(x + 80, W), pixel_y(y(12), H)},
        {pixel_x(x, W), pixel_y(y(10), H), pixel_x(x, W), pixel_y(y(8), H)},
        {pixel_x(x - 80, W), pixel_y(y(8), H), pixel_x(x + 80, W), pixel_y(y(8), H)},
    };
    const auto drawn = chart_view::lines(CHART_UNIT, first);
    ASSERT_GE(drawn.size(), 2u + 4u);
    EXPECT_EQ(std::vector<Line>(drawn.begin() + 2, drawn.begin() + 6), expected);  // after the 2 segments
}

// Polar points lie as the frame's ticks do, from each axis's low end: (10, 90) on the top of the
// rim, (5, 0) halfway to the right; with the R axis from 5, radius 5 is the centre.
TEST_F(Series, PolarPointsFollowTheFrame) {
    const struct {
        double r_low;
        std::array<float, 2> point;
        double x, y;  // chart coordinates
    } cases[] = {
        {0, {10, 90}, 5120, 3640 - 2560},
        {0, {5, 0}, 5120 + 1280, 3640},
        {0, {10, 180}, 5120 - 2560, 3640},
        {5, {5, 90}, 5120, 3640},
        {5, {10, 270}, 5120, 3640 + 1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point[0] << ", " << c.point[1] << " from " << c.r_low);
        auto chart = chart_test::preset_chart(CHART_POLAR, {0, 0, 10, 360}, 2);
        auto& axes = chart.axes;
        axes[0].AXIS_LOW = c.r_low;
        axes[0].AXIS_HIGH = c.r_low + 10;
        ASSERT_EQ(DRAW_CHART_FRAME(chart.chart, 2, axes, 1), CHART_OK);
        const std::size_t first = shown().shapes.size();
        SERIES_RECORD one = chart.series[0];
        one.POINT_COUNT = 1;
        one.MARKER_TYPE = 7;  // a filled square about the point
        ASSERT_EQ(DRAW_XY_SERIES_ONE(chart.chart, c.point, one, axes[0], axes[1]), CHART_OK);
        const auto squares = shapes_of(automation::DrawnShape::Kind::Polygon, first);
        ASSERT_FALSE(squares.empty());
        const auto& sq = squares.front();
        EXPECT_NEAR((sq.points[0].x + sq.points[2].x) / 2.0, pixel_x(c.x, W), 1.0);
        EXPECT_NEAR((sq.points[0].y + sq.points[2].y) / 2.0, pixel_y(c.y, H), 1.0);
    }
}

// The XY routine's own refusals, before anything is drawn; no series draws nothing and succeeds.
TEST_F(Series, XYFailuresLeaveNothingDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int32_t chart_type, func, nseries;
        std::vector<float> data;  // (x, y) pairs, or (x, y, error) with error bars
        int32_t values_per_point, theta_position, status;
    };
    const std::vector<Case> cases{
        {"NaN y", CHART_XY, AXIS_LINEAR, 1, {1, 2, nan, 3, 5, 6}, 2, 4, CHART_BAD_RANGE},
        {"infinite x", CHART_XY, AXIS_LINEAR, 1, {1, 2, 3, 3, std::numeric_limits<float>::infinity(), 6}, 2, 4,
         CHART_BAD_RANGE},
        {"0 on a log axis", CHART_XY, AXIS_LOG10, 1, {1, 2, 3, 0, 5, 6}, 2, 4, CHART_BAD_RANGE},
        {"one value per point", CHART_XY, AXIS_LINEAR, 1, {1, 2, 3, 3, 5, 6}, 1, 4, CHART_BAD_SERIES},
        {"error bars without errors", CHART_XY_ERROR_BARS, AXIS_LINEAR, 1, {1, 2, 3, 3, 5, 6}, 2, 4,
         CHART_BAD_SERIES},
        {"theta at position 5", CHART_POLAR, AXIS_LINEAR, 1, {1, 2, 3, 3, 5, 6}, 2, 5, CHART_BAD_AXIS},
        {"no series", CHART_XY, AXIS_LINEAR, 0, {1, 2, 3, 3, 5, 6}, 2, 4, CHART_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHART_RECORD chart;
        CHART_PRESET(c.chart_type, chart);
        chart.FRAMES_DRAWN = 1;
        chart.SERIES_DECLARED = 1;
        win::LOAD_FONT_LIST();
        SERIES_RECORD r;
        r.DATA_KIND = DATA_XY;
        r.POINT_COUNT = 3;
        r.VALUES_PER_POINT = c.values_per_point;
        r.LINE_TYPE = 1;
        r.MARKER_TYPE = 1;
        AXIS_RECORD x, y;
        x.AXIS_LOW = y.AXIS_LOW = 1;
        x.AXIS_HIGH = y.AXIS_HIGH = 10;
        x.AXIS_FUNC = y.AXIS_FUNC = c.func;
        y.AXIS_POSITION = c.theta_position;
        const auto was = shown();
        EXPECT_EQ(DRAW_XY_SERIES(chart, c.data, c.nseries, std::span<const SERIES_RECORD>(&r, 1), x, y), c.status);
        EXPECT_EQ(shown().shapes.size(), was.shapes.size());
        EXPECT_EQ(shown().texts.size(), was.texts.size());
        EXPECT_EQ(chart.LEGEND_ENTRIES, 0);
    }
}

}  // namespace

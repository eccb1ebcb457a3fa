// The records and their presets: axis ranges and ticks from the data, the series defaults and their
// style cycles, the status codes, and the index of a value in the data array. No window is needed.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "charting/records.h"
#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"

namespace {

using namespace charting;

// A quiet NaN as one end of a data range, which the preset must refuse.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The chart driver's fixed arrays pass as they are.
static_assert(std::is_convertible_v<const core::Vector<core::FixedText<20>, 200>&, TextArray>);
static_assert(std::is_convertible_v<const core::Vector<float, 1600>&, ChartData>);
// Series records convert to a writable span because the presets fill them; axis records go as a
// read-only span.
static_assert(std::is_convertible_v<core::Vector<SERIES_RECORD, 8>&, std::span<SERIES_RECORD>>);
static_assert(std::is_convertible_v<const core::Vector<AXIS_RECORD, 2>&, std::span<const AXIS_RECORD>>);

// A series record whose ranges alone matter to AXIS_PRESET.
SERIES_RECORD ranged(double y_low, double y_high, double x_low = 0.0, double x_high = 1.0) {
    // The X range defaults to 0..1, so a Y-axis case sees only the Y range it passes.
    SERIES_RECORD r;
    r.DATA_KIND = DATA_XY;
    r.POINT_COUNT = 2;
    r.VALUES_PER_POINT = 2;
    r.X_LOW = x_low;
    r.X_HIGH = x_high;
    r.Y_LOW = y_low;
    r.Y_HIGH = y_high;
    return r;
}

// The expected axis fields are checked only when status is CHART_OK; the failing cases fill them
// with zeros.
struct AxisCase {
    const char* name;
    int32_t chart_type, axis_type, func;
    double low, high;  // the data's range along the axis
    int32_t status;
    double axis_low, axis_high, increment;
    int32_t decimals, minor_divisions;
};

// The range, increment and decimals the preset gives, case by case; a failing preset leaves the axis
// record and the counters as they were.
TEST(AxisPreset, RangesAndTicksFromTheData) {
    // Used for the radian theta axis, whose expected high end is 2 pi in steps of pi / 2.
    constexpr double pi = std::numbers::pi;
    const AxisCase cases[] = {
        {"3..47", CHART_XY, AXIS_Y, AXIS_LINEAR, 3, 47, CHART_OK, 0, 50, 5, 3, 5},
        {"-3.5..4.2: 9 intervals", CHART_XY, AXIS_Y, AXIS_LINEAR, -3.5, 4.2, CHART_OK, -4, 5, 1, 3, 5},
        {"0.1..0.6: k = 0", CHART_XY, AXIS_Y, AXIS_LINEAR, 0.1, 0.6, CHART_OK, 0, 1, 0.1, 3, 5},
        // D comes out 0 in double precision; 10 intervals are used.
        {"0.31..0.37 as singles", CHART_XY, AXIS_Y, AXIS_LINEAR, 0.31f, 0.37f, CHART_OK, 0.3, 0.4, 0.01, 3, 5},
        {"x range of an XY chart", CHART_XY, AXIS_X, AXIS_LINEAR, 120, 980, CHART_OK, 100, 1000, 100, 3, 5},
        {"log10 0.002..300", CHART_XY, AXIS_Y, AXIS_LOG10, 0.002, 300, CHART_OK, 0.001, 1000, 1, 3, 9},
        {"log10 2..300", CHART_XY, AXIS_Y, AXIS_LOG10, 2, 300, CHART_OK, 1, 1000, 1, 2, 9},
        {"log2 3..100", CHART_XY, AXIS_Y, AXIS_LOG2, 3, 100, CHART_OK, 2, 128, 1, 2, 8},
        {"natural log 0.5..20", CHART_XY, AXIS_Y, AXIS_LOG_E, 0.5, 20, CHART_OK,
         std::pow(2.7182817459106445, -1), std::pow(2.7182817459106445, 3), 1, 1, 9},
        {"R -5..3 becomes 0..5, increment doubled", CHART_POLAR, AXIS_R, AXIS_LINEAR, -5, 3, CHART_OK, 0, 5, 1, 3, 5},
        {"theta in degrees", CHART_POLAR, AXIS_THETA, AXIS_LINEAR, 0, 360, CHART_OK, 0, 360, 90, 2, 5},
        {"theta in radians", CHART_POLAR, AXIS_THETA, AXIS_LINEAR, 0, 6.28, CHART_OK, 0, 2 * pi, pi / 2, 3, 5},
        {"constant", CHART_XY, AXIS_Y, AXIS_LINEAR, 7, 7, CHART_BAD_RANGE, 0, 0, 0, 0, 0},
        {"log over 0", CHART_XY, AXIS_Y, AXIS_LOG10, 0, 300, CHART_BAD_RANGE, 0, 0, 0, 0, 0},
        {"NaN", CHART_XY, AXIS_Y, AXIS_LINEAR, kNaN, 4, CHART_BAD_RANGE, 0, 0, 0, 0, 0},
        {"infinite", CHART_XY, AXIS_Y, AXIS_LINEAR, 0, std::numeric_limits<double>::infinity(), CHART_BAD_RANGE,
         0, 0, 0, 0, 0},
        // 1e15 / 1 does not fit a 32-bit integer.
        {"far from 0, narrow", CHART_XY, AXIS_Y, AXIS_LINEAR, 1e15, 1e15 + 1, CHART_BAD_RANGE, 0, 0, 0, 0, 0},
    };
    // Each case starts from a fresh chart record of its own type, so both axis counters are 0
    // before the preset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHART_RECORD chart;
        CHART_PRESET(c.chart_type, chart);
        // X and R axes read the series' X range, so the case's range goes there and Y is fixed at
        // 0..1; Y and theta axes take it as the Y range.
        const bool x_kind = c.axis_type == AXIS_X || c.axis_type == AXIS_R;
        const SERIES_RECORD r = x_kind ? ranged(0, 1, c.low, c.high) : ranged(c.low, c.high);
        AXIS_RECORD axis;
        // A title the preset would overwrite, so a failing case can show that the record was left
        // alone.
        axis.AXIS_TITLE = "untouched";
        const int32_t status = AXIS_PRESET_ONE(chart, r, c.axis_type, c.func, axis);
        ASSERT_EQ(status, c.status);
        if (status != CHART_OK) {
            EXPECT_EQ(axis.AXIS_TITLE, "untouched");
            // A sum of 0 shows that neither axis counter moved.
            EXPECT_EQ(chart.X_AXES_PRESET + chart.Y_AXES_PRESET, 0);
            continue;
        }
        // The tolerance grows with the high end, so the 0..1000 case allows 1e-9; the increment
        // keeps an absolute 1e-12.
        const double tol = 1e-12 * std::max(1.0, std::fabs(c.axis_high));
        EXPECT_NEAR(axis.AXIS_LOW, c.axis_low, tol);
        EXPECT_NEAR(axis.AXIS_HIGH, c.axis_high, tol);
        EXPECT_NEAR(axis.TICK_INCREMENT, c.increment, 1e-12);
        EXPECT_EQ(axis.TICK_DECIMALS, c.decimals);
        EXPECT_EQ(axis.MINOR_DIVISIONS, c.minor_divisions);
        EXPECT_EQ(axis.AXIS_FUNC, c.func);
        EXPECT_EQ(axis.AXIS_TYPE, c.axis_type);
    }
}

// The 0.31..0.37 case once more: its low end is 0.3 only to the last place (31 / 10 truncates to
// 3, then times 0.1), and its intervals are 10 whatever D came out.
TEST(AxisPreset, NarrowRangeNeverDividesByZero) {
    CHART_RECORD chart;
    CHART_PRESET(CHART_LINES, chart);
    AXIS_RECORD axis;
    ASSERT_EQ(AXIS_PRESET_ONE(chart, ranged(0.31f, 0.37f), AXIS_Y, AXIS_LINEAR, axis), CHART_OK);
    EXPECT_NEAR(axis.AXIS_LOW, 0.3, 1e-15);
    EXPECT_DOUBLE_EQ(axis.AXIS_HIGH, 0.4);
    // (0.4 - 0.3) / 0.01 is 10 to within 1e-9, however AXIS_LOW was rounded.
    EXPECT_NEAR((axis.AXIS_HIGH - axis.AXIS_LOW) / axis.TICK_INCREMENT, 10.0, 1e-9);
}

// Defaults of every preset axis, and the positions that the counters give in turn.
TEST(AxisPreset, DefaultsAndPositionsInTurn) {
    CHART_RECORD chart;
    CHART_PRESET(CHART_XY, chart);
    // Chart colour 13, title font 5 and title colour 9 are set before the presets to show which
    // axis defaults are copied from the chart record.
    chart.CHART_COLOUR = 13;
    chart.MAIN_TITLE_FONT = 5;
    chart.MAIN_TITLE_COLOUR = 9;
    const SERIES_RECORD r = ranged(0, 10, 0, 10);
    struct Step {
        int32_t type;
        const char* title;
        int32_t position;
    };
    // Each type advances only its own counter: the X axes take positions 1 and 2, the Y axes 3 and
    // 4, even with the types interleaved.
    const Step steps[] = {{AXIS_X, "X Axis", 1}, {AXIS_Y, "Y Axis", 3}, {AXIS_X, "X Axis", 2}, {AXIS_Y, "Y Axis", 4}};
    for (const auto& step : steps) {
        AXIS_RECORD a;
        ASSERT_EQ(AXIS_PRESET_ONE(chart, r, step.type, AXIS_LINEAR, a), CHART_OK);
        EXPECT_EQ(a.AXIS_TITLE, step.title);
        EXPECT_EQ(a.AXIS_POSITION, step.position);
        EXPECT_EQ(a.AXIS_COLOUR, 13);
        EXPECT_EQ(a.MAJOR_TICK_COLOUR, 13);
        EXPECT_EQ(a.MINOR_TICK_COLOUR, 5);  // 13 mod 8
        EXPECT_EQ(a.GRID_COLOUR, 13);
        EXPECT_EQ(a.AXIS_TITLE_FONT, 5);
        EXPECT_EQ(a.AXIS_TITLE_COLOUR, 9);
        EXPECT_EQ(a.TICK_LABEL_FONT, 6);
        EXPECT_FALSE(a.VERTICAL_TICK_LABELS);
        EXPECT_FALSE(a.THETA_CLOCKWISE);
        EXPECT_EQ(a.TICK_STYLE, 3);
        EXPECT_EQ(a.GRID_STYLE, 1);
        EXPECT_EQ(a.GRID_LINE_TYPE, 5);
    }
    // Four successful presets, two of each type.
    EXPECT_EQ(chart.X_AXES_PRESET, 2);
    EXPECT_EQ(chart.Y_AXES_PRESET, 2);

    // On a fresh polar record the theta axis gets position 4 and its own default title.
    CHART_RECORD polar;
    CHART_PRESET(CHART_POLAR, polar);
    AXIS_RECORD theta;
    ASSERT_EQ(AXIS_PRESET_ONE(polar, r, AXIS_THETA, AXIS_LINEAR, theta), CHART_OK);
    EXPECT_EQ(theta.AXIS_TITLE, "Theta Axis");
    EXPECT_EQ(theta.AXIS_POSITION, 4);
}

TEST(AxisPreset, RefusalsLeaveRecordAndCountersAlone) {
    const SERIES_RECORD r = ranged(0, 10, 0, 10);
    struct Case {
        const char* name;
        int32_t chart_type, nseries, type, func, status;
    };
    const Case cases[] = {
        {"no series", CHART_LINES, 0, AXIS_X, AXIS_LINEAR, CHART_BAD_COUNT},
        {"axis type 4", CHART_LINES, 1, 4, AXIS_LINEAR, CHART_BAD_AXIS},
        {"X axis on a polar chart", CHART_POLAR, 1, AXIS_X, AXIS_LINEAR, CHART_BAD_AXIS},
        {"R axis on a line chart", CHART_LINES, 1, AXIS_R, AXIS_LINEAR, CHART_BAD_AXIS},
        {"function 4", CHART_LINES, 1, AXIS_Y, 4, CHART_BAD_AXIS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHART_RECORD chart;
        CHART_PRESET(c.chart_type, chart);
        // A counter of 1 before the call shows that a refusal neither resets nor advances it.
        chart.X_AXES_PRESET = 1;
        AXIS_RECORD axis;
        axis.AXIS_TITLE = "mine";
        // A one-record span over r; with nseries 0 the call must return CHART_BAD_COUNT, and types
        // or functions numbered 4 return CHART_BAD_AXIS.
        EXPECT_EQ(AXIS_PRESET(chart, c.nseries, std::span<const SERIES_RECORD>(&r, 1), c.type, c.func, axis), c.status);
        EXPECT_EQ(axis.AXIS_TITLE, "mine");
        EXPECT_EQ(chart.X_AXES_PRESET, 1);
        EXPECT_EQ(chart.Y_AXES_PRESET, 0);
    }
}

// A category X axis takes the points of series 1, one division each, whatever the values; the Y
// axis covers every series.
TEST(AxisPreset, CategoryAxisFromThePointCount) {
    CHART_RECORD chart;
    CHART_PRESET(CHART_LINES, chart);
    std::vector<float> data(24);
    // Series 1 holds 100..111 and series 2 holds -3 twelve times; the X axis ignores the values
    // and runs 0..12, one division per point.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = i < 12 ? 100.0f + i : -3.0f;
    std::array<SERIES_RECORD, 2> series;
    const std::vector<std::string> labels(12, "label");
    ASSERT_EQ(CATEGORY_SERIES_PRESET(chart, 12, labels, data, 2, series), CHART_OK);
    AXIS_RECORD x, y;
    ASSERT_EQ(AXIS_PRESET(chart, 2, series, AXIS_X, AXIS_LINEAR, x), CHART_OK);
    EXPECT_EQ(x.AXIS_LOW, 0.0);
    EXPECT_EQ(x.AXIS_HIGH, 12.0);
    EXPECT_EQ(x.TICK_INCREMENT, 1.0);
    EXPECT_EQ(x.MINOR_DIVISIONS, 1);
    EXPECT_EQ(x.TICK_DECIMALS, 0);
    ASSERT_EQ(AXIS_PRESET(chart, 2, series, AXIS_Y, AXIS_LINEAR, y), CHART_OK);
    EXPECT_EQ(y.AXIS_LOW, -100.0);  // -3 .. 111: u = 100
    EXPECT_EQ(y.AXIS_HIGH, 200.0);
}

TEST(ChartPreset, FillsEveryFieldAndRefusesUnknownTypes) {
    // Types 0 and 7 are refused, yet the record still takes the type and FRAMES_DRAWN drops from 3
    // to 0.
    for (const int32_t type : {0, 7}) {
        CHART_RECORD chart;
        chart.FRAMES_DRAWN = 3;
        EXPECT_EQ(CHART_PRESET(type, chart), CHART_BAD_TYPE);
        EXPECT_EQ(chart.CHART_TYPE, type);
        EXPECT_EQ(chart.FRAMES_DRAWN, 0);
    }
    CHART_RECORD chart;
    // A leftover count of 9 shows that the preset resets SERIES_PRESET_COUNT to 0.
    chart.SERIES_PRESET_COUNT = 9;
    ASSERT_EQ(CHART_PRESET(CHART_LINES, chart), CHART_OK);
    EXPECT_EQ(chart.MAIN_TITLE, "Graph");
    EXPECT_EQ(chart.MAIN_TITLE_FONT, 1);
    EXPECT_EQ(chart.MAIN_TITLE_COLOUR, 14);
    EXPECT_EQ(chart.SUB_TITLE, "");
    EXPECT_EQ(chart.SUB_TITLE_FONT, 2);
    EXPECT_EQ(chart.SUB_TITLE_COLOUR, 7);
    EXPECT_EQ(chart.CHART_COLOUR, 15);
    EXPECT_EQ(chart.BACKGROUND_COLOUR, 1);
    EXPECT_EQ(chart.VIEWPORT_X2, 639);
    EXPECT_EQ(chart.VIEWPORT_Y2, 479);
    EXPECT_TRUE(chart.DEFAULT_LAYOUT_FIRST);
    EXPECT_EQ(chart.SERIES_PRESET_COUNT, 0);
    EXPECT_EQ(chart.SERIES_DECLARED, 0);
    EXPECT_EQ(chart.LEGEND_ENTRIES, 0);
}

// Legend numbering and the three style cycles run on across calls on one chart record.
TEST(CategorySeriesPreset, NumberingAndCyclesContinueAcrossCalls) {
    // 80 values, enough for the 17 series of 4 points used below (68 values).
    const std::vector<float> data(20 * 4, 1.0f);
    const std::vector<std::string> labels(4, "");
    CHART_RECORD lines;
    CHART_PRESET(CHART_LINES, lines);
    std::array<SERIES_RECORD, 3> first;
    ASSERT_EQ(CATEGORY_SERIES_PRESET(lines, 4, labels, data, 3, first), CHART_OK);
    std::array<SERIES_RECORD, 14> second;
    // The second call starts at series 4 because the first left SERIES_PRESET_COUNT at 3; 3 + 14
    // gives 17.
    ASSERT_EQ(CATEGORY_SERIES_PRESET(lines, 4, labels, data, 14, second), CHART_OK);
    EXPECT_EQ(lines.SERIES_PRESET_COUNT, 17);
    struct Expect {
        const SERIES_RECORD& r;
        const char* legend;
        int32_t colour, marker;
    };
    // The legend number fills two places, giving "Data Range 1" and "Data Range10"; markers run
    // 1..10 and return to 1 at series 11, and series 17 is back to colour 15 with marker 7.
    const Expect expects[] = {
        {first[0], "Data Range 1", 15, 1}, {first[1], "Data Range 2", 14, 2}, {first[2], "Data Range 3", 13, 3},
        {second[0], "Data Range 4", 11, 4}, {second[1], "Data Range 5", 7, 5}, {second[6], "Data Range10", 5, 10},
        {second[7], "Data Range11", 3, 1},  {second[13], "Data Range17", 15, 7},
    };
    for (const auto& e : expects) {
        SCOPED_TRACE(e.legend);
        EXPECT_EQ(e.r.LEGEND_TEXT, e.legend);
        EXPECT_EQ(e.r.LEGEND_COLOUR, e.colour);
        EXPECT_EQ(e.r.LINE_COLOUR, e.colour);
        EXPECT_EQ(e.r.MARKER_COLOUR, e.colour);
        EXPECT_EQ(e.r.MARKER_TYPE, e.marker);
        EXPECT_EQ(e.r.LINE_TYPE, 1);
        EXPECT_EQ(e.r.LEGEND_FONT, 2);
        EXPECT_EQ(e.r.BAR_PATTERN, 0);
        EXPECT_EQ(e.r.ERROR_BAR_TYPE, 0);
        EXPECT_EQ(e.r.DATA_KIND, DATA_CATEGORIES);
        EXPECT_TRUE(e.r.NATURAL_ORDER);
        EXPECT_EQ(e.r.POINT_COUNT, 4);
        EXPECT_EQ(e.r.VALUES_PER_POINT, 1);
        EXPECT_EQ(e.r.X_LOW, 0.0);
        EXPECT_EQ(e.r.X_HIGH, 4.0);
    }

    // Bars: patterns 3, 4, 5, 6, 2, 1, then 3 again for the 7th; no lines or markers.
    CHART_RECORD bars;
    CHART_PRESET(CHART_BARS, bars);
    std::array<SERIES_RECORD, 7> b;
    ASSERT_EQ(CATEGORY_SERIES_PRESET(bars, 4, labels, data, 7, b), CHART_OK);
    // Bar patterns repeat after six series; the 7th gets pattern 3 again.
    const int32_t patterns[] = {3, 4, 5, 6, 2, 1, 3};
    for (std::size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i].BAR_PATTERN, patterns[i]);
        EXPECT_EQ(b[i].BAR_COLOUR, COLOR_CYCLE(static_cast<int32_t>(i) + 1));
        EXPECT_EQ(b[i].LINE_TYPE, 0);
        EXPECT_EQ(b[i].MARKER_TYPE, 0);
    }

    // Legend numbers from 100 on are two asterisks.
    CHART_RECORD many;
    CHART_PRESET(CHART_LINES, many);
    // With 99 series already counted, the next legend number is 100, which does not fit two
    // places.
    many.SERIES_PRESET_COUNT = 99;
    SERIES_RECORD hundredth;
    ASSERT_EQ(CATEGORY_SERIES_PRESET_ONE(many, 4, labels, data, hundredth), CHART_OK);
    EXPECT_EQ(hundredth.LEGEND_TEXT, "Data Range**");
}

// Ranges: a value and its error; the first point sets both ends, later ones only move them
// outward, so a NaN after the first point passes through (the drawing refuses it) and a NaN first
// stays (the axis preset refuses it).
TEST(CategorySeriesPreset, RangesWithErrorsAndNaN) {
    const std::vector<std::string> labels(3, "");
    CHART_RECORD chart;
    CHART_PRESET(CHART_LINES_ERROR_BARS, chart);
    // Value and error per point: (10, 2), (4, 1), (15, 0.5). The low end is 4 - 1 = 3 and the high
    // end 15 + 0.5 = 15.5.
    const std::vector<float> with_errors{10, 2, 4, 1, 15, 0.5f};
    SERIES_RECORD r;
    ASSERT_EQ(CATEGORY_SERIES_PRESET_ONE(chart, 3, labels, with_errors, r), CHART_OK);
    EXPECT_EQ(r.VALUES_PER_POINT, 2);
    EXPECT_EQ(r.ERROR_BAR_TYPE, 1);
    EXPECT_EQ(r.ERROR_BAR_COLOUR, 15);
    EXPECT_EQ(r.Y_LOW, 3.0);
    EXPECT_EQ(r.Y_HIGH, 15.5);

    // Re-preset as a plain line chart, so each point holds one value and has no error.
    CHART_PRESET(CHART_LINES, chart);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so the NaN at point 2 moves neither end and the range stays
    // 5..9.
    const std::vector<float> nan_later{5, nan, 9};
    ASSERT_EQ(CATEGORY_SERIES_PRESET_ONE(chart, 3, labels, nan_later, r), CHART_OK);
    EXPECT_EQ(r.Y_LOW, 5.0);
    EXPECT_EQ(r.Y_HIGH, 9.0);
    // Here the NaN sets both ends at point 1 and no later value can move them, so only the axis
    // preset sees the bad range.
    const std::vector<float> nan_first{nan, 1, 9};
    ASSERT_EQ(CATEGORY_SERIES_PRESET_ONE(chart, 3, labels, nan_first, r), CHART_OK);
    AXIS_RECORD y;
    EXPECT_EQ(AXIS_PRESET_ONE(chart, r, AXIS_Y, AXIS_LINEAR, y), CHART_BAD_RANGE);
}

TEST(SeriesPresets, RefusalsWriteNothing) {
    const std::vector<float> data(12, 1.0f);
    const std::vector<std::string> labels(12, "");
    struct Case {
        const char* name;
        int32_t chart_type, npoints, nseries;
        bool xy;
        int32_t status;
    };
    // 7 points of 2 series need 14 values but the data holds 12; 3 series need more than the 2
    // records given.
    const Case cases[] = {
        {"no points", CHART_LINES, 0, 1, false, CHART_BAD_COUNT},
        {"no series", CHART_LINES, 3, 0, false, CHART_BAD_COUNT},
        {"XY chart, category preset", CHART_XY, 3, 1, false, CHART_BAD_TYPE},
        {"line chart, XY preset", CHART_LINES, 3, 1, true, CHART_BAD_TYPE},
        {"more values than DATA holds", CHART_LINES, 7, 2, false, CHART_BAD_COUNT},
        {"more series than records", CHART_LINES, 2, 3, false, CHART_BAD_COUNT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHART_RECORD chart;
        CHART_PRESET(c.chart_type, chart);
        std::array<SERIES_RECORD, 2> recs;
        // A legend a successful preset would overwrite, so the test can show that a refusal wrote
        // nothing.
        recs[0].LEGEND_TEXT = "mine";
        const int32_t status = c.xy ? XY_SERIES_PRESET(chart, c.npoints, data, c.nseries, recs)
                                    : CATEGORY_SERIES_PRESET(chart, c.npoints, labels, data, c.nseries, recs);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(recs[0].LEGEND_TEXT, "mine");
        EXPECT_EQ(chart.SERIES_PRESET_COUNT, 0);
    }
}

TEST(XYSeriesPreset, RangesFromXAndY) {
    CHART_RECORD chart;
    CHART_PRESET(CHART_XY_ERROR_BARS, chart);
    // (x, y, error) per point.
    const std::vector<float> data{3, 10, 1, -2, 20, 4, 7, 5, 0};
    SERIES_RECORD r;
    ASSERT_EQ(XY_SERIES_PRESET_ONE(chart, 3, data, r), CHART_OK);
    EXPECT_EQ(r.DATA_KIND, DATA_XY);
    EXPECT_EQ(r.VALUES_PER_POINT, 3);
    EXPECT_EQ(r.ERROR_BAR_TYPE, 1);
    EXPECT_EQ(r.MARKER_TYPE, 1);
    EXPECT_EQ(r.X_LOW, -2.0);
    EXPECT_EQ(r.X_HIGH, 7.0);
    EXPECT_EQ(r.Y_LOW, 5.0);
    EXPECT_EQ(r.Y_HIGH, 24.0);
}

TEST(SeriesValueIndex, OrderAndBounds) {
    SERIES_RECORD r;
    r.POINT_COUNT = 5;
    r.VALUES_PER_POINT = 2;
    struct Case {
        bool natural;
        int32_t s, p, c, index;
    };
    // In natural order the index counts from 1 as ((s - 1) * 5 + (p - 1)) * 2 + c, so (2, 3, 2)
    // gives 16. Otherwise the two values of a point swap places, so (1, 1, 1) gives 2 and (3, 5,
    // 1) gives 30. Any coordinate out of range gives -1, including s = 2147483647, whose index
    // would not fit 32 bits.
    const Case cases[] = {
        {true, 1, 1, 1, 1},  {true, 1, 1, 2, 2},   {false, 1, 1, 1, 2},  {false, 1, 1, 2, 1},
        {true, 2, 3, 2, 16}, {false, 3, 5, 1, 30}, {true, 1, 6, 1, -1},  {true, 1, 0, 1, -1},
        {true, 1, 1, 3, -1}, {true, 1, 1, 0, -1},  {true, 0, 1, 1, -1},  {true, 2147483647, 5, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.natural << " " << c.s << "," << c.p << "," << c.c);
        r.NATURAL_ORDER = c.natural;
        EXPECT_EQ(SERIES_VALUE_INDEX(r, c.s, c.p, c.c), c.index);
    }
}

}  // namespace

// The chart frame: the geometry of the program's line chart (titles, ticks, labels, axis titles),
// the failures and what each leaves drawn, the zero line, logarithmic and polar axes, tick labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charting/frame_axes.h"
#include "charting/records.h"
#include "platform/automation.h"
#include "platform/core/window_ops.h"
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

const std::string kTickFont = "t'Arial Greek'h14w6b";
const std::string kTitleFont = "t'Times New Roman Greek'h26w11b";
const std::string kAxisTitleFont = "t'Times New Roman Greek'h16w8b";

using Frame = chart_test::ChartTest;

// The program's line chart of 12 periods: titles, the category axis with a crossing tick at each
// category centre, the Y axis with 51 outside ticks of which every fifth is labelled, the labels
// and titles where the layout puts them.
TEST_F(Frame, GeometryOfTheProgramsLineChart) {
    auto c = chart_fixture::set_up_line_chart(12, 3, [](int32_t s, int32_t p) {
        return p == 1 && s == 1 ? 3.0f : p == 2 && s == 1 ? 47.0f : spread(s, p);
    });
    ASSERT_EQ(c.axes[1].AXIS_LOW, 0.0);
    ASSERT_EQ(c.axes[1].AXIS_HIGH, 50.0);
    ASSERT_EQ(chart_fixture::draw_line_chart(c), (std::array<int32_t, 2>{CHART_OK, CHART_OK}));
    EXPECT_EQ(c.chart.FRAMES_DRAWN, 1);
    EXPECT_EQ(c.chart.SERIES_DECLARED, 3);
    EXPECT_EQ(c.chart.LEGEND_ENTRIES, 3);

    // Y ticks: outside the box (from x 1300 to 1060 or 1220), one per unit, every fifth major.
    std::vector<Line> ticks;
    for (const Line& l : lines())
        if (l.horizontal() && l.x1 == pixel_x(1300, W) && (l.x2 == pixel_x(1060, W) || l.x2 == pixel_x(1220, W)))
            ticks.push_back(l);
    ASSERT_EQ(ticks.size(), 51u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ticks[i].y1, pixel_y(6032 - i / 50.0 * 4784, H));
        EXPECT_EQ(ticks[i].x2 == pixel_x(1060, W), i % 5 == 0);
    }
    // Y labels with one decimal, ending at x 996, centred on their ticks.
    std::vector<automation::DrawnText> labels;
    for (const auto& t : texts_in(kTickFont))
        if (t.text.find('.') != std::string::npos) labels.push_back(t);
    ASSERT_EQ(labels.size(), 11u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_EQ(labels[i].text, std::to_string(5 * i) + ".0");
        EXPECT_NEAR(labels[i].x + chart_view::text_width(labels[i]), pixel_x(996, W), 1.0);
        EXPECT_NEAR(chart_view::centre_y(labels[i]), pixel_y(6032 - i / 10.0 * 4784, H), 1.0);
    }
    // Category ticks crossing the X axis line at the 12 category centres; their labels below.
    std::vector<Line> category_ticks;
    for (const Line& l : lines())
        if (l.vertical() && l.y1 == pixel_y(5792, H) && l.y2 == pixel_y(6272, H)) category_ticks.push_back(l);
    ASSERT_EQ(category_ticks.size(), 12u);
    std::vector<automation::DrawnText> categories;
    for (const auto& t : texts_in(kTickFont))
        if (t.text.find('.') == std::string::npos) categories.push_back(t);
    ASSERT_EQ(categories.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const double centre = 1300 + (i + 0.5) * 7640 / 12;
        EXPECT_EQ(category_ticks[static_cast<std::size_t>(i)].x1, pixel_x(centre, W));
        EXPECT_EQ(categories[static_cast<std::size_t>(i)].text, std::to_string(i));
        EXPECT_NEAR(chart_view::centre_x(categories[static_cast<std::size_t>(i)]), pixel_x(centre, W), 1.0);
        EXPECT_NEAR(chart_view::centre_y(categories[static_cast<std::size_t>(i)]), pixel_y(6374, H), 1.0);
    }
    // No grid: the only lines across the plot area are the box's sides.
    for (const Line& l : lines()) {
        if (l.vertical() && std::min(l.y1, l.y2) == pixel_y(1248, H) && std::max(l.y1, l.y2) == pixel_y(6032, H)) {
            EXPECT_TRUE(l.x1 == pixel_x(1300, W) || l.x1 == pixel_x(8940, W)) << l;
        }
    }

    // Titles: the main one centred on y 192, the second one 8 heights of the main title's font and
    // 320 further down, the X axis title on y 6704, the Y axis title rotated and centred on x 292.
    const auto titles = texts_in(kTitleFont);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].text, "Πρόβλεψη αποθεμάτων");
    EXPECT_EQ(titles[1].text, "(Απλές παρατηρήσεις)");
    const int h = chart_view::text_height(titles[0]);
    EXPECT_NEAR(chart_view::centre_y(titles[0]), pixel_y(192, H), 1.0);
    EXPECT_NEAR(chart_view::centre_y(titles[1]), pixel_y(8.0 * h + 320, H), 1.0);
    EXPECT_NEAR(chart_view::centre_x(titles[0]), pixel_x(5120, W), 1.0);
    const auto axis_titles = texts_in(kAxisTitleFont);
    ASSERT_EQ(axis_titles.size(), 2u);
    EXPECT_EQ(axis_titles[0].text, "Περίοδοι");
    EXPECT_EQ(axis_titles[0].angle, 0);
    EXPECT_NEAR(chart_view::centre_x(axis_titles[0]), pixel_x(5120, W), 1.0);
    EXPECT_NEAR(chart_view::centre_y(axis_titles[0]), pixel_y(6704, H), 1.0);
    EXPECT_EQ(axis_titles[1].text, "Απόθεμα");
    EXPECT_EQ(axis_titles[1].angle, 900);
    EXPECT_NEAR(axis_titles[1].x + chart_view::text_height(axis_titles[1]) / 2.0, pixel_x(292, W), 1.0);
    EXPECT_NEAR(axis_titles[1].y - chart_view::text_width(axis_titles[1]) / 2.0, pixel_y(3640, H), 1.0);
}

// Tick style 0 draws no ticks and places the labels and titles as style 1 (inside ticks) does.
TEST_F(Frame, TickStyleZeroPlacesLabelsAsStyleOne) {
    auto c = chart_fixture::set_up_line_chart(12, 2, spread);
    c.axes[0].TICK_STYLE = 0;
    c.axes[1].TICK_STYLE = 0;
    ASSERT_EQ(DRAW_CHART_FRAME(c.chart, 2, c.axes, 2), CHART_OK);
    for (const Line& l : lines()) {
        const bool box_or_zero = (l.horizontal() && (l.y1 == pixel_y(1248, H) || l.y1 == pixel_y(6032, H))) ||
                                 (l.vertical() && (l.x1 == pixel_x(1300, W) || l.x1 == pixel_x(8940, W)));
        EXPECT_TRUE(box_or_zero) << l;
    }
    std::vector<automation::DrawnText> labels = texts_in(kTickFont);
    ASSERT_EQ(labels.size(), 11u);
    for (const auto& t : labels) EXPECT_NEAR(t.x + chart_view::text_width(t), pixel_x(1300 - 64, W), 1.0) << t.text;
    const auto titles = texts_in(kAxisTitleFont);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(chart_view::centre_y(titles[0]), pixel_y(6032 + 384 + 288, H), 1.0);
    EXPECT_NEAR(titles[1].x + chart_view::text_height(titles[1]) / 2.0, pixel_x(1300 - 64 - 704, W), 1.0);
}

// Each failure and what it leaves: nothing for a count or the window; the frame and the titles,
// but nothing of the axes, for an axis set that cannot be drawn. The record is unchanged.
TEST_F(Frame, FailuresAndWhatTheyLeaveDrawn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int32_t naxes, nseries, status;
        bool frame_drawn;
        std::function<void(chart_fixture::LineChart&)> change;
    };
    const std::vector<Case> cases{
        {"no axes", 0, 3, CHART_BAD_COUNT, false, {}},
        {"no series", 2, 0, CHART_BAD_COUNT, false, {}},
        {"more axes than records", 3, 3, CHART_BAD_COUNT, false, {}},
        {"viewport wider than the window", 2, 3, CHART_NO_WINDOW, false,
         [](auto& c) { c.chart.VIEWPORT_X2 = W + 1; }},
        {"one axis", 1, 3, CHART_BAD_AXIS, true, {}},
        {"two X axes at the bottom", 2, 3, CHART_BAD_AXIS, true,
         [](auto& c) { c.axes[1] = c.axes[0]; }},
        {"Y axis at the bottom", 2, 3, CHART_BAD_AXIS, true, [](auto& c) { c.axes[1].AXIS_POSITION = 1; }},
        {"R axis at position 7", 2, 3, CHART_BAD_AXIS, true,
         [](auto& c) { c.axes[1].AXIS_TYPE = AXIS_R; c.axes[1].AXIS_POSITION = 7; }},
        {"high NaN", 2, 3, CHART_BAD_AXIS, true, [nan](auto& c) { c.axes[0].AXIS_HIGH = nan; }},
        {"empty range", 2, 3, CHART_BAD_AXIS, true, [](auto& c) { c.axes[1].AXIS_HIGH = c.axes[1].AXIS_LOW; }},
        {"increment 0", 2, 3, CHART_BAD_AXIS, true, [](auto& c) { c.axes[1].TICK_INCREMENT = 0; }},
        {"minor divisions 0", 2, 3, CHART_BAD_AXIS, true, [](auto& c) { c.axes[1].MINOR_DIVISIONS = 0; }},
        {"25000 ticks", 2, 3, CHART_BAD_AXIS, true, [](auto& c) { c.axes[1].TICK_INCREMENT = 0.01; }},
        {"logarithmic from 0", 2, 3, CHART_BAD_AXIS, true, [](auto& c) { c.axes[1].AXIS_FUNC = AXIS_LOG10; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = chart_fixture::set_up_line_chart(12, 3, spread);
        if (c.change) c.change(chart);
        const CHART_RECORD before = chart.chart;
        const auto was = shown();
        const int32_t status = DRAW_CHART_FRAME(chart.chart, c.naxes, chart.axes, c.nseries);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(chart.chart.FRAMES_DRAWN, before.FRAMES_DRAWN);
        EXPECT_EQ(chart.chart.SERIES_DECLARED, before.SERIES_DECLARED);
        const auto now = shown();
        const std::vector<Line> new_lines = chart_view::lines(CHART_UNIT, was.shapes.size());
        EXPECT_TRUE(new_lines.empty());  // no plot box, tick or grid line
        if (!c.frame_drawn) {
            EXPECT_EQ(now.shapes.size(), was.shapes.size());
            EXPECT_EQ(now.texts.size(), was.texts.size());
            continue;
        }
        // The background, the frame's rectangle, four corner squares and four corner circles.
        EXPECT_EQ(now.shapes.size(), was.shapes.size() + 10);
        ASSERT_EQ(now.texts.size(), was.texts.size() + 2);
        EXPECT_EQ(now.texts[was.texts.size()].text, "Πρόβλεψη αποθεμάτων");
        EXPECT_EQ(now.texts[was.texts.size() + 1].text, "(Απλές παρατηρήσεις)");
    }
}

// The zero line lies where 0 lies on the axis, in the grid line type, and only when 0 is in range.
TEST_F(Frame, ZeroLineOnlyWithinTheRange) {
    struct Case {
        double low, high;
        int32_t grid;
        int expect_y;  // -1: no zero line
    };
    const Case cases[] = {
        {-20, 30, 3, pixel_y(6032 - 20.0 / 50 * 4784, H)},
        {-20, 30, 0, -1},
        {10, 30, 3, -1},
        {-30, -10, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " grid " << c.grid);
        auto chart = chart_fixture::set_up_line_chart(12, 1, spread);
        AXIS_RECORD& y = chart.axes[1];
        y.AXIS_LOW = c.low;
        y.AXIS_HIGH = c.high;
        y.TICK_INCREMENT = 5;
        y.GRID_STYLE = c.grid;
        const std::size_t first = shown().shapes.size();
        ASSERT_EQ(DRAW_CHART_FRAME(chart.chart, 2, chart.axes, 1), CHART_OK);
        std::vector<int> across;  // horizontal lines over the whole plot area but the box's
        for (const Line& l : chart_view::lines(CHART_UNIT, first))
            if (l.horizontal() && l.x1 == pixel_x(1300, W) && l.x2 == pixel_x(8940, W) &&
                l.y1 != pixel_y(1248, H) && l.y1 != pixel_y(6032, H))
                across.push_back(l.y1);
        if (c.expect_y < 0) {
            EXPECT_TRUE(across.empty());
        } else {
            EXPECT_EQ(across, std::vector<int>{c.expect_y});
            EXPECT_NE(automation::pixel(CHART_UNIT, 300, c.expect_y), automation::pixel(CHART_UNIT, 301, c.expect_y));
        }
    }
}

// Base-10 axes over 1..1000: 28 ticks (1..9, 10..90, 100..900, 1000) at their logarithms, labels at
// the powers of 10 with 2 decimals, on the Y axis and on an X axis alike.
TEST_F(Frame, LogarithmicAxesTickAtEveryDigit) {
    auto c = chart_test::preset_chart(CHART_XY, {2, 2, 300, 300}, 2, 1, AXIS_LOG10);
    ASSERT_EQ(c.axes[1].AXIS_HIGH, 1000.0);
    ASSERT_EQ(DRAW_CHART_FRAME(c.chart, 2, c.axes, 1), CHART_OK);

    std::vector<Line> y_ticks, x_ticks;
    for (const Line& l : lines()) {
        if (l.horizontal() && l.x1 + l.x2 == 2 * pixel_x(1300, W) && l.x1 != l.x2) y_ticks.push_back(l);
        if (l.vertical() && l.y1 + l.y2 == 2 * pixel_y(6032, H) && l.y1 != l.y2) x_ticks.push_back(l);
    }
    ASSERT_EQ(y_ticks.size(), 28u);
    ASSERT_EQ(x_ticks.size(), 28u);
    int majors = 0;
    for (std::size_t i = 0; i < y_ticks.size(); ++i) {
        const double value = std::pow(10.0, i / 9) * (i % 9 + 1);
        SCOPED_TRACE(value);
        EXPECT_EQ(y_ticks[i].y1, pixel_y(6032 - std::log10(value) / 3 * 4784, H));
        EXPECT_EQ(x_ticks[i].x1, pixel_x(1300 + std::log10(value) / 3 * 7640, W));
        const bool major = std::abs(y_ticks[i].x2 - y_ticks[i].x1) > 10;
        EXPECT_EQ(major, i % 9 == 0);
        majors += major;
    }
    EXPECT_EQ(majors, 4);
    std::vector<std::string> labels;
    for (const auto& t : texts_in(kTickFont)) labels.push_back(t.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"1.00", "10.00", "100.00", "1000.00", "1.00", "10.00", "100.00",
                                                "1000.00"}));
}

// A polar frame over 0..360 degrees in steps of 90 with 5 divisions: 20 angle ticks, labels from
// the right going counter-clockwise; refusals of axis sets a polar chart cannot draw.
TEST_F(Frame, PolarAxes) {
    auto polar = chart_test::preset_chart(CHART_POLAR, {0, 0, 10, 360}, 2);
    const auto& axes = polar.axes;
    ASSERT_EQ(axes[1].TICK_INCREMENT, 90.0);
    ASSERT_EQ(axes[1].MINOR_DIVISIONS, 5);
    ASSERT_EQ(DRAW_CHART_FRAME(polar.chart, 2, axes, 1), CHART_OK);

    std::vector<automation::DrawnText> theta_labels;
    for (const auto& t : texts_in(kTickFont))
        if (t.text.size() - t.text.find('.') == 3) theta_labels.push_back(t);  // 2 decimals
    ASSERT_EQ(theta_labels.size(), 4u);
    const double cx = pixel_x(5120, W), cy = pixel_y(3640, H);
    const double rim_x = pixel_x(2560, W), rim_y = pixel_y(2560, H);
    const struct {
        const char* text;
        double dx, dy;  // direction from the centre
    } expected[] = {{"0.00", 1, 0}, {"90.00", 0, -1}, {"180.00", -1, 0}, {"270.00", 0, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].text);
        const auto& t = theta_labels[i];
        EXPECT_EQ(t.text, expected[i].text);
        const double x = chart_view::centre_x(t) - cx, y = chart_view::centre_y(t) - cy;
        EXPECT_GT(x * expected[i].dx + y * expected[i].dy, 0.9 * (expected[i].dx != 0 ? rim_x : rim_y));
        EXPECT_LT(std::abs(x * expected[i].dy) + std::abs(y * expected[i].dx), 12.0);
    }
    // Major angle ticks cross the rim from radius 2320 to 2800, minor ones from 2480 to 2640: 20.
    int angle_ticks = 0;
    for (const Line& l : lines()) {
        const double r1 = std::hypot((l.x1 - cx) * 16, (l.y1 - cy) * 16), r2 = std::hypot((l.x2 - cx) * 16, (l.y2 - cy) * 16);
        if ((std::abs(r1 - 2320) < 40 && std::abs(r2 - 2800) < 40) || (std::abs(r1 - 2480) < 40 && std::abs(r2 - 2640) < 40))
            ++angle_ticks;
    }
    EXPECT_EQ(angle_ticks, 20);

    const struct {
        const char* name;
        std::function<void(std::array<AXIS_RECORD, 2>&)> change;
    } refused[] = {
        {"two R axes", [](auto& a) { a[1] = a[0]; }},
        {"grid style 5", [](auto& a) { a[1].GRID_STYLE = 5; }},
        {"theta at position 0", [](auto& a) { a[1].AXIS_POSITION = 0; }},
        {"theta increment 0", [](auto& a) { a[1].TICK_INCREMENT = 0; }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto changed = axes;
        c.change(changed);
        const int32_t frames = polar.chart.FRAMES_DRAWN;
        EXPECT_EQ(DRAW_CHART_FRAME(polar.chart, 2, changed, 1), CHART_BAD_AXIS);
        EXPECT_EQ(polar.chart.FRAMES_DRAWN, frames);
    }
}

TEST(TickLabel, FixedPointInTenCharacters) {
    const struct {
        double value;
        int32_t decimals;
        const char* label;
    } cases[] = {
        {0, 1, "0.0"},          {5, 0, "5."},        {-2.5, 2, "-2.50"},        {0.125, 2, "0.13"},
        {1e7, 3, "**********"}, {1e7, 1, "10000000.0"}, {1, 100, "**********"}, {1, -1, "**********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text = tick_label(c.value, c.decimals);
        EXPECT_EQ(text.size(), 16u);
        EXPECT_EQ(text.substr(0, 10), std::string(10 - std::string(c.label).size(), ' ') + c.label);
        EXPECT_EQ(text.substr(10), std::string(6, ' '));
    }
}

}  // namespace

// The chart window and the primitives: viewport set-up, line styles and thick lines, the chart
// fonts, and text centred, aligned, rotated or stacked in chart coordinates.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "charting/chart_window.h"
#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "tests/charting/chart_view.h"
#include "tests/platform/test_layer.h"

namespace {

using namespace charting;
using chart_view::Line;

constexpr int32_t kUnit = 50;
const int32_t kWhite = win::DEFAULT_PALETTE[15], kNavy = win::DEFAULT_PALETTE[1];

// A chart window of 641 x 481 pixels whose chart viewport covers it, so that 16 chart units make
// exactly one pixel in both directions.
class ChartWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testing_layer::start();
        testing_layer::open_window(kUnit, 641, 481);
        CHART_PRESET(CHART_LINES, chart);
        chart.DEFAULT_LAYOUT_FIRST = false;
        chart.VIEWPORT_X2 = 640;
        chart.VIEWPORT_Y2 = 480;
        ASSERT_TRUE(SETUP_CHART_WINDOW(chart));
        win::LOAD_FONT_LIST();
        scale = pixel_scale(chart);
    }
    static int32_t px(int x, int y) { return automation::pixel(kUnit, x, y); }
    static std::vector<Line> lines_since(std::size_t first) { return chart_view::lines(kUnit, first); }
    static std::size_t shape_count() { return automation::window(kUnit)->shapes.size(); }
    static std::vector<automation::DrawnText> texts() { return automation::window(kUnit)->texts; }

    CHART_RECORD chart;
    PixelScale scale;
};

// Thick lines are three lines 16 units (one pixel here) apart, shifted across the line: in y when
// it is horizontal or flat (45 degrees included), in x when it is vertical or steep.
TEST_F(ChartWindow, ThickLinesAreThreeParallelLines) {
    struct Case {
        const char* name;
        int32_t type;
        double x1, y1, x2, y2;
        int dx, dy;  // the shift of the second line (the third goes the other way); 0, 0: one line
    };
    const Case cases[] = {
        {"0 degrees", 6, 1600, 1600, 4800, 1600, 0, 1},
        {"45 degrees", 6, 1600, 1600, 3200, 3200, 0, 1},
        {"90 degrees", 6, 1600, 1600, 1600, 4800, 1, 0},
        {"steep", 10, 1600, 1600, 3200, 6400, 1, 0},
        {"flat", 8, 1600, 1600, 6400, 3200, 0, 1},
        {"thin", 1, 1600, 1600, 4800, 1600, 0, 0},
        {"type 0", 0, 1600, 1600, 4800, 1600, 0, 0},
        {"type 11", 11, 1600, 1600, 4800, 1600, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = shape_count();
        DRAW_STYLED_LINE(c.type, c.x1, c.y1, c.x2, c.y2);
        const auto drawn = lines_since(before);
        const Line first{static_cast<int>(c.x1 / 16), static_cast<int>(c.y1 / 16), static_cast<int>(c.x2 / 16),
                         static_cast<int>(c.y2 / 16)};
        std::vector<Line> expected{first};
        if (c.dx != 0 || c.dy != 0) {
            expected.push_back({first.x1 + c.dx, first.y1 + c.dy, first.x2 + c.dx, first.y2 + c.dy});
            expected.push_back({first.x1 - c.dx, first.y1 - c.dy, first.x2 - c.dx, first.y2 - c.dy});
        }
        EXPECT_EQ(drawn, expected);
    }
}

// Each style's dash mask; type 0 (and any unknown type) keeps the mask applied last.
TEST_F(ChartWindow, LineTypesApplyTheirMasks) {
    struct Case {
        int32_t type;
        uint16_t mask;
    };
    const Case cases[] = {{1, 0xFFFF}, {2, 0xEEEE}, {3, 0xECEC}, {4, 0xECCC}, {5, 0xAAAA}, {7, 0xEEEE}, {0, 0xF0F0},
                          {12, 0xF0F0}};
    int y = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        win::APPLY_LINE_MASK(0xF0F0);
        win::SET_DRAW_COLOUR(15);
        DRAW_STYLED_LINE(c.type, 160, y * 16.0, 160 + 31 * 16, y * 16.0);
        for (int i = 0; i < 32; ++i) {
            const bool on = c.mask & (0x8000 >> (i % 16));
            EXPECT_EQ(px(10 + i, y), on ? kWhite : kNavy) << i;
        }
        y += 10;
    }
    EXPECT_TRUE(SET_LINE_STYLE(6));
    EXPECT_FALSE(SET_LINE_STYLE(5));
}

TEST_F(ChartWindow, FontIndicesSelectTheirSpecs) {
    const struct {
        int32_t index;
        const char* spec;
    } cases[] = {
        {1, "t'Courier New Greek'h24w10b"}, {2, "t'Courier New Greek'h20w9b"},
        {3, "t'Times New Roman Greek'h26w11b"}, {4, "t'Times New Roman Greek'h16w8b"},
        {5, "t'Arial Greek'h24w12b"}, {6, "t'Arial Greek'h14w6b"},
        {0, "t'Courier New Greek'h24w10b"}, {9, "t'Courier New Greek'h24w10b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_GT(SELECT_CHART_FONT(c.index), 0);
        win::DRAW_TEXT("x");
        const auto t = texts().back();
        EXPECT_EQ(t.font, c.spec);
        EXPECT_EQ(t.family, c.index == 3 || c.index == 4 ? "Liberation Serif"
                            : c.index == 5 || c.index == 6 ? "Liberation Sans"
                                                           : "Liberation Mono");
    }
    EXPECT_EQ(chart_font_spec(2).size(), 50u);
}

// A trimmed text's box centred on a point or in a box; aligned to a side; blanks draw nothing.
TEST_F(ChartWindow, CentredAndSideTexts) {
    SELECT_CHART_FONT(2);
    const int w = win::MEASURE_TEXT("12.5"), h = CHART_TEXT_HEIGHT();
    const auto centre_of = [&](const automation::DrawnText& t) {
        return std::pair<double, double>(t.x + w / 2.0, t.y + h / 2.0);
    };
    DRAW_CENTRED_TEXT(scale.SX, scale.SY, 5000, 5000, 5000, 5000, "  12.5  ");
    auto t = texts().back();
    EXPECT_EQ(t.text, "12.5");
    EXPECT_NEAR(centre_of(t).first, 5000 / 16.0, 1.0);
    EXPECT_NEAR(centre_of(t).second, 5000 / 16.0, 1.0);

    DRAW_CENTRED_TEXT(scale.SX, scale.SY, 1000, 9000, 4000, 6000, "12.5");
    t = texts().back();
    EXPECT_NEAR(centre_of(t).first, 5000 / 16.0, 1.0);
    EXPECT_NEAR(centre_of(t).second, 5000 / 16.0, 1.0);

    DRAW_SIDE_TEXT(scale.SX, scale.SY, 3200, true, 1600, 1600, " 12.5");
    t = texts().back();
    EXPECT_NEAR(t.x + w, 200.0, 1.0);
    EXPECT_NEAR(t.y + h / 2.0, 100.0, 1.0);
    DRAW_SIDE_TEXT(scale.SX, scale.SY, 3200, false, 1600, 1600, "12.5 ");
    EXPECT_NEAR(texts().back().x, 200.0, 1.0);

    const std::size_t count = texts().size();
    DRAW_CENTRED_TEXT(scale.SX, scale.SY, 8000, 8000, 6400, 6400, "      ");
    EXPECT_EQ(texts().size(), count);
    EXPECT_EQ(win::GET_PEN().x, 500);
    EXPECT_NEAR(win::GET_PEN().y, 400 - h / 2.0, 1.0);
}

// A rotatable font draws the text once, at 900, centred in the box; the angle is 0 afterwards.
TEST_F(ChartWindow, VerticalTextRunsUpwardCentred) {
    SELECT_CHART_FONT(4);
    const std::string title = "Απόθεμα";
    const int w = win::MEASURE_TEXT(title), h = CHART_TEXT_HEIGHT();
    DRAW_VERTICAL_TEXT(scale.SX, scale.SY, 4800, 4800, 1600, 4800, " " + title + "  ");
    const auto t = texts().back();
    EXPECT_EQ(t.text, title);
    EXPECT_EQ(t.angle, 900);
    EXPECT_NEAR(t.x + h / 2.0, 300.0, 1.0);      // the text's height lies across
    EXPECT_NEAR(t.y - w / 2.0, 200.0, 1.0);      // the pen is the lower end
    win::DRAW_TEXT("after");
    EXPECT_EQ(texts().back().angle, 0);

    DRAW_VERTICAL_SIDE_TEXT(scale.SX, scale.SY, 4800, true, 1600, 4800, title);
    EXPECT_NEAR(texts().back().x + h, 300.0, 1.0);
    DRAW_VERTICAL_SIDE_TEXT(scale.SX, scale.SY, 4800, false, 1600, 4800, title);
    EXPECT_NEAR(texts().back().x, 300.0, 1.0);
}

// A font that cannot be rotated stacks the characters (characters, not bytes) one below the other,
// each centred in the font's cell width, the column placed where the rotated text's height would
// lie and centred along the box; the angle stays 0.
TEST_F(ChartWindow, UnrotatableFontStacksTheText) {
    automation::set_font_unrotatable("Courier New Greek");
    SELECT_CHART_FONT(2);
    win::FONT_METRICS m;
    win::QUERY_FONT_METRICS(m);
    ASSERT_EQ(m.type, 0);
    ASSERT_GT(m.pixel_width, 0);
    EXPECT_EQ(CHART_TEXT_EXTENT("Σύνολο   ", true), 6 * m.pixel_height);

    const std::size_t before = texts().size();
    DRAW_VERTICAL_TEXT(scale.SX, scale.SY, 4800, 4800, 1600, 4800, "  Σύνολο ");
    const auto all = texts();
    ASSERT_EQ(all.size(), before + 6);
    const std::vector<std::string> letters{"Σ", "ύ", "ν", "ο", "λ", "ο"};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto& t = all[before + i];
        EXPECT_EQ(t.text, letters[i]);
        EXPECT_EQ(t.angle, 0);
        EXPECT_EQ(t.y, all[before].y + static_cast<int>(i) * m.pixel_height);
        EXPECT_NEAR(t.x + win::MEASURE_TEXT(letters[i]) / 2.0, 300.0 - m.pixel_height / 2.0 + m.pixel_width / 2.0, 1.0);
    }
    EXPECT_NEAR(all[before].y + 3.0 * m.pixel_height, 200.0, 1.0);
    win::DRAW_TEXT("after");
    EXPECT_EQ(texts().back().angle, 0);
}

// The viewport must lie in the window; a right or bottom edge equal to the size is accepted.
TEST(ChartWindowSetUp, ViewportMustFitTheWindow) {
    testing_layer::start();
    testing_layer::open_window(kUnit + 1, 640, 480);
    struct Case {
        int32_t x1, y1, x2, y2;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, 639, 479, true},  {0, 0, 640, 480, true},   {0, 0, 641, 479, false}, {0, 0, 639, 481, false},
        {-1, 0, 639, 479, false}, {0, -1, 639, 479, false}, {300, 0, 299, 479, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        CHART_RECORD chart;
        CHART_PRESET(CHART_LINES, chart);
        chart.DEFAULT_LAYOUT_FIRST = false;
        chart.VIEWPORT_X1 = c.x1;
        chart.VIEWPORT_Y1 = c.y1;
        chart.VIEWPORT_X2 = c.x2;
        chart.VIEWPORT_Y2 = c.y2;
        const int32_t clears = automation::window(kUnit + 1)->clears;
        const std::size_t shapes = automation::window(kUnit + 1)->shapes.size();
        EXPECT_EQ(SETUP_CHART_WINDOW(chart), c.fits);
        if (!c.fits) {
            EXPECT_EQ(automation::window(kUnit + 1)->shapes.size(), shapes);
        }
        EXPECT_EQ(automation::window(kUnit + 1)->clears, clears);  // the viewport alone is cleared
    }
}

// The layout is reset only before a record's first frame; the whole viewport takes the background
// colour, also when it does not start at the window's corner.
TEST(ChartWindowSetUp, LayoutResetBeforeTheFirstFrameOnly) {
    testing_layer::start();
    testing_layer::open_window(kUnit + 2, 300, 200);
    ASSERT_TRUE(RESET_WINDOW_LAYOUT());
    win::WINDOW_LAYOUT reset;
    win::GET_WINDOW_LAYOUT(reset);

    testing_layer::open_window(kUnit + 3, 700, 500);
    CHART_RECORD chart;
    CHART_PRESET(CHART_LINES, chart);
    chart.VIEWPORT_X1 = 100;
    chart.VIEWPORT_Y1 = 50;
    chart.VIEWPORT_X2 = 250;
    chart.VIEWPORT_Y2 = 150;
    chart.FRAMES_DRAWN = 1;
    ASSERT_TRUE(SETUP_CHART_WINDOW(chart));
    win::WINDOW_LAYOUT now;
    win::GET_WINDOW_LAYOUT(now);
    EXPECT_EQ(now.width, 700);
    EXPECT_EQ(now.height, 500);
    EXPECT_EQ(automation::pixel(kUnit + 3, 100, 50), kNavy);
    EXPECT_EQ(automation::pixel(kUnit + 3, 250, 150), kNavy);
    EXPECT_NE(automation::pixel(kUnit + 3, 99, 50), kNavy);
    EXPECT_NE(automation::pixel(kUnit + 3, 251, 150), kNavy);

    chart.FRAMES_DRAWN = 0;
    ASSERT_TRUE(SETUP_CHART_WINDOW(chart));
    win::GET_WINDOW_LAYOUT(now);
    EXPECT_EQ(now.width, reset.width);
    EXPECT_EQ(now.height, reset.height);
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "tests/platform/test_layer.h"

namespace {

constexpr int32_t kUnit = 40;
const int32_t kBlack = win::DEFAULT_PALETTE[0], kDarkRed = win::DEFAULT_PALETTE[4], kGreen = win::DEFAULT_PALETTE[10],
              kYellow = win::DEFAULT_PALETTE[14], kWhite = win::DEFAULT_PALETTE[15];

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        testing_layer::start();
        testing_layer::open_window(kUnit, 200, 160);
        win::SET_BACKGROUND_COLOUR(4);
        win::CLEAR_WINDOW(0);
    }
    static int32_t px(int x, int y) { return automation::pixel(kUnit, x, y); }
};

TEST_F(Drawing, LineMaskLeavesClearBitsUnchanged) {
    win::SET_DRAW_COLOUR(10);
    win::MOVE_PEN_WC(10, 10);
    win::DRAW_LINE_TO_WC(41, 10);  // solid green underneath
    win::SET_DRAW_COLOUR(15);
    win::APPLY_LINE_MASK(0xf0f0);
    win::MOVE_PEN_WC(10, 10);
    EXPECT_EQ(win::DRAW_LINE_TO_WC(41, 10), 1);
    for (int x = 10; x <= 41; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(px(x, 10), ((x - 10) % 8) < 4 ? kWhite : kGreen);
    }
    EXPECT_EQ(px(42, 10), kDarkRed);
    const auto pen = win::GET_PEN();
    EXPECT_EQ(pen.x, 41);
    EXPECT_EQ(pen.y, 10);
}

TEST_F(Drawing, FillMaskTakesDrawingAndBackgroundColours) {
    win::SET_BACKGROUND_COLOUR(10);
    win::CLEAR_WINDOW(0);         // green everywhere
    win::SET_BACKGROUND_COLOUR(4);  // clear bits take dark red, not what lies beneath
    win::SET_DRAW_COLOUR(14);
    win::APPLY_FILL_MASK({0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55});
    EXPECT_EQ(win::DRAW_RECT_PIXELS(win::SHAPE_FILL, 8, 8, 23, 15), 1);
    for (int y = 8; y <= 15; ++y)
        for (int x = 8; x <= 23; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(px(x, y), ((x + y) % 2 == 0) ? kYellow : kDarkRed);
        }
    EXPECT_EQ(px(7, 8), kGreen);
    EXPECT_EQ(px(24, 8), kGreen);
    EXPECT_EQ(px(8, 16), kGreen);
    win::APPLY_FILL_MASK({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff});
    win::DRAW_RECT_PIXELS(win::SHAPE_FILL, 30, 30, 33, 33);
    EXPECT_EQ(px(31, 31), kYellow);
}

TEST_F(Drawing, ViewportClipsAndMovesTheOrigin) {
    win::SET_DRAW_COLOUR(15);
    win::DEFINE_VIEWPORT(50, 20, 99, 59);
    EXPECT_EQ(win::DRAW_RECT_PIXELS(win::SHAPE_FILL, -10, -10, 10, 10), 1);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), 2);  // clipped
    EXPECT_EQ(px(50, 20), kWhite);
    EXPECT_EQ(px(60, 30), kWhite);
    EXPECT_EQ(px(61, 30), kDarkRed);
    EXPECT_EQ(px(49, 20), kDarkRed);
    EXPECT_EQ(px(50, 19), kDarkRed);
    EXPECT_EQ(px(40, 10), kDarkRed);
    // An outline reaching past the viewport's right edge is cut there.
    win::DRAW_RECT_PIXELS(win::SHAPE_OUTLINE, 40, 30, 60, 35);
    EXPECT_EQ(px(99, 50), kWhite);
    EXPECT_EQ(px(100, 50), kDarkRed);
    EXPECT_EQ(px(90, 50), kWhite);
    // Entirely outside: nothing drawn.
    EXPECT_EQ(win::DRAW_RECT_PIXELS(win::SHAPE_FILL, 60, 0, 70, 5), 0);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), 1);
    // The viewport's part of the surface alone is cleared.
    win::SET_BACKGROUND_COLOUR(2);
    win::CLEAR_WINDOW(1);
    EXPECT_EQ(px(50, 20), win::DEFAULT_PALETTE[2]);
    EXPECT_EQ(px(99, 59), win::DEFAULT_PALETTE[2]);
    EXPECT_EQ(px(100, 59), kDarkRed);
}

TEST_F(Drawing, WindowCoordinatesMapOntoTheViewportCorners) {
    win::SET_DRAW_COLOUR(15);
    win::DEFINE_VIEWPORT(10, 10, 109, 59);  // 100 x 50 pixels
    struct Case {
        bool y_up;
        double wx, wy;
        int x, y;  // surface pixel
    };
    const Case cases[] = {
        {true, 0.0, 0.0, 10, 59},   {true, 1.0, 1.0, 109, 10},  {true, 0.5, 0.5, 60, 35},
        {true, 0.0, 1.0, 10, 10},   {false, 0.0, 0.0, 10, 10},  {false, 1.0, 1.0, 109, 59},
        {false, 0.5, 0.5, 60, 35},  {false, 0.25, 0.75, 35, 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y_up << " " << c.wx << "," << c.wy);
        win::CLEAR_WINDOW(0);
        ASSERT_EQ(win::MAP_WINDOW_COORDS(c.y_up, 0.0, 0.0, 1.0, 1.0), 1);
        win::MOVE_PEN_WC(c.wx, c.wy);
        win::DRAW_LINE_TO_WC(c.wx, c.wy);
        EXPECT_EQ(px(c.x, c.y), kWhite);
        const auto back = win::MOVE_PEN_WC(0, 0);
        EXPECT_DOUBLE_EQ(back.x, c.wx);
        EXPECT_DOUBLE_EQ(back.y, c.wy);
    }
    EXPECT_EQ(win::MAP_WINDOW_COORDS(false, 1.0, 0.0, 1.0, 1.0), 0);  // an empty range is refused
}

// Coordinates that are not finite or lie far beyond any surface are refused before they become
// pixels: nothing drawn, the pen kept, status -1. Within the range the viewport clips as ever.
TEST_F(Drawing, RefusesCoordinatesBeyondThePixelRange) {
    win::SET_DRAW_COLOUR(15);
    win::DEFINE_VIEWPORT(0, 0, 199, 159);
    ASSERT_EQ(win::MAP_WINDOW_COORDS(false, 0.0, 0.0, 1.0, 1.0), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::array<win::WXY, 3> huge_triangle{{{0.1, 0.1}, {1e300, 0.5}, {0.5, 0.9}}};
    const std::size_t shapes_before = automation::window(kUnit)->shapes.size();
    win::MOVE_PEN_WC(0.5, 0.5);
    const struct {
        const char* what;
        std::function<int32_t()> draw;
    } refused[] = {
        {"line to NaN", [&] { return win::DRAW_LINE_TO_WC(nan, 0.5); }},
        {"line to 1e12", [&] { return win::DRAW_LINE_TO_WC(1e12, 0.5); }},
        {"rect to -inf", [&] { return win::DRAW_RECT(win::SHAPE_FILL, 0.0, 0.0, 0.5, -inf); }},
        {"ellipse to 1e300", [&] { return win::DRAW_ELLIPSE(win::SHAPE_OUTLINE, 0.0, 0.0, 1e300, 0.5); }},
        {"polygon through 1e300", [&] { return win::DRAW_POLYGON(win::SHAPE_FILL, huge_triangle); }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.draw(), 0);
        EXPECT_EQ(win::GET_GRAPHICS_STATUS(), -1);
    }
    const auto kept = win::MOVE_PEN_WC(inf, 0.0);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), -1);
    EXPECT_DOUBLE_EQ(kept.x, 0.5);
    EXPECT_EQ(win::GET_PEN().x, 100);  // round(0.5 * 199), still where it was
    EXPECT_EQ(automation::window(kUnit)->shapes.size(), shapes_before);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(px(x, y), kDarkRed) << x << "," << y;

    // Far outside the surface but within the range: drawn, clipped to the viewport.
    win::MOVE_PEN_WC(0.5, 0.5);
    EXPECT_EQ(win::DRAW_LINE_TO_WC(10000.0, 0.5), 1);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), 2);
    EXPECT_EQ(px(100, 80), kWhite);
    EXPECT_EQ(px(199, 80), kWhite);
}

// Corners may come in either order: a rectangle, an ellipse or a viewport given from its
// bottom-right corner covers exactly the pixels it covers from its top-left one.
TEST_F(Drawing, CornersInEitherOrderCoverTheSamePixels) {
    win::SET_DRAW_COLOUR(15);
    const auto picture = [] {
        std::vector<int32_t> p;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) p.push_back(px(x, y));
        return p;
    };
    const struct {
        const char* name;
        std::function<void(int, int, int, int)> draw;  // with corners (x1, y1), (x2, y2)
    } shapes[] = {
        {"filled rectangle", [](int a, int b, int c, int d) { win::DRAW_RECT_PIXELS(win::SHAPE_FILL, a, b, c, d); }},
        {"rectangle outline", [](int a, int b, int c, int d) { win::DRAW_RECT(win::SHAPE_OUTLINE, a, b, c, d); }},
        {"ellipse", [](int a, int b, int c, int d) { win::DRAW_ELLIPSE(win::SHAPE_FILL, a, b, c, d); }},
        {"viewport", [](int a, int b, int c, int d) {
             win::DEFINE_VIEWPORT(a, b, c, d);
             win::SET_BACKGROUND_COLOUR(15);
             win::CLEAR_WINDOW(1);
             win::SET_BACKGROUND_COLOUR(4);
             win::DEFINE_VIEWPORT(0, 0, 199, 159);
         }},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        win::CLEAR_WINDOW(0);
        s.draw(10, 12, 40, 50);
        const auto ordered = picture();
        EXPECT_EQ(px(10, 31), kWhite);  // the left edge is drawn
        win::CLEAR_WINDOW(0);
        s.draw(40, 50, 10, 12);
        EXPECT_EQ(picture(), ordered);
        win::CLEAR_WINDOW(0);
        s.draw(40, 12, 10, 50);
        EXPECT_EQ(picture(), ordered);
    }
}

TEST_F(Drawing, TextRotatedBy900RunsUpwardFromThePen) {
    win::LOAD_FONT_LIST();
    ASSERT_GT(win::CHOOSE_FONT("t'Arial Greek'h20"), 0);
    win::SET_DRAW_COLOUR(15);
    win::SET_TEXT_ANGLE(900);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), 0);
    const int width = win::MEASURE_TEXT("ΗΗΗΗ");
    win::MOVE_PEN(50, 150);
    win::DRAW_TEXT("ΗΗΗΗ");
    int inside = 0, outside = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            if (px(x, y) != kWhite) continue;
            const bool in_box = x >= 50 && x < 70 && y <= 150 && y >= 150 - width;
            (in_box ? inside : outside)++;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    const auto pen = win::GET_PEN();
    EXPECT_EQ(pen.x, 50);
    EXPECT_EQ(pen.y, 150 - width);
    const auto text = automation::window(kUnit)->texts.back();
    EXPECT_EQ(text.angle, 900);
    EXPECT_EQ(text.x, 50);
    EXPECT_EQ(text.y, 150);
    EXPECT_EQ(text.family, "Liberation Sans");
}

// A text drawn again (from the pixels its first drawing set) sets the same pixels relative to the
// pen, in the colour of the moment, and only those inside the viewport.
TEST_F(Drawing, TextDrawnAgainSetsTheSamePixelsInsideTheViewport) {
    win::LOAD_FONT_LIST();
    ASSERT_GT(win::CHOOSE_FONT("t'Arial Greek'h15b"), 0);
    const std::string text = "  Σύνολο 12.5 ";
    auto pixels_of = [](int x0, int y0, int32_t colour) {
        std::vector<std::pair<int, int>> set;
        for (int y = y0; y < y0 + 30; ++y)
            for (int x = 0; x < 200; ++x)
                if (px(x, y) == colour) set.emplace_back(x - x0, y - y0);
        return set;
    };
    win::SET_DRAW_COLOUR(15);
    win::MOVE_PEN(10, 10);
    win::DRAW_TEXT(text);
    const auto first = pixels_of(10, 10, kWhite);
    ASSERT_GT(first.size(), 40u);
    win::SET_DRAW_COLOUR(14);
    win::MOVE_PEN(10, 50);
    win::DRAW_TEXT(text);
    EXPECT_EQ(pixels_of(10, 50, kYellow), first);

    win::DEFINE_VIEWPORT(0, 90, 45, 159);
    win::MOVE_PEN(10, 10);
    win::DRAW_TEXT(text);
    std::vector<std::pair<int, int>> inside;
    for (const auto& p : first)
        if (p.first + 10 <= 45) inside.push_back(p);
    ASSERT_LT(inside.size(), first.size());
    EXPECT_EQ(pixels_of(10, 100, kYellow), inside);
}

// A font keeps a bounded number of laid-out texts, the oldest making room for new ones: texts laid
// out again after many others measure and draw as the first time.
TEST_F(Drawing, TextsBeyondTheKeptOnesMeasureAndDrawAlike) {
    win::LOAD_FONT_LIST();
    ASSERT_GT(win::CHOOSE_FONT("t'Arial Greek'h15b"), 0);
    const std::string text = "  Σύνολο 12.5 ";
    auto pixels_at = [](int y0) {
        std::vector<std::pair<int, int>> set;
        for (int y = y0; y < y0 + 30; ++y)
            for (int x = 0; x < 200; ++x)
                if (px(x, y) == kWhite) set.emplace_back(x, y - y0);
        return set;
    };
    win::SET_DRAW_COLOUR(15);
    win::MOVE_PEN(10, 10);
    win::DRAW_TEXT(text);
    const auto first = pixels_at(10);
    ASSERT_GT(first.size(), 40u);
    std::vector<int32_t> widths;
    for (int i = 0; i < 20000; ++i) widths.push_back(win::MEASURE_TEXT(std::to_string(i * 7) + ".5"));
    for (int i = 0; i < 20000; i += 997) EXPECT_EQ(win::MEASURE_TEXT(std::to_string(i * 7) + ".5"), widths[i]) << i;
    win::MOVE_PEN(10, 60);
    win::DRAW_TEXT(text);
    EXPECT_EQ(pixels_at(60), first);
}

TEST_F(Drawing, UnrotatableFontKeepsTheAngle) {
    automation::set_font_unrotatable("Courier New Greek");
    win::LOAD_FONT_LIST();
    ASSERT_GT(win::CHOOSE_FONT("t'Courier New Greek'h14"), 0);
    win::SET_TEXT_ANGLE(900);
    EXPECT_NE(win::GET_GRAPHICS_STATUS(), 0);
    win::FONT_METRICS m;
    win::QUERY_FONT_METRICS(m);
    EXPECT_EQ(m.type, 0);
    win::MOVE_PEN(10, 10);
    win::DRAW_TEXT("abc");
    EXPECT_EQ(automation::window(kUnit)->texts.back().angle, 0);
    ASSERT_GT(win::CHOOSE_FONT("t'Arial'h14"), 0);
    win::SET_TEXT_ANGLE(900);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), 0);
}

TEST_F(Drawing, ColoursAreClampedAndReturnThePrevious) {
    EXPECT_EQ(win::SET_DRAW_COLOUR(3), 15);
    EXPECT_EQ(win::SET_DRAW_COLOUR(20), 3);
    EXPECT_EQ(win::GET_GRAPHICS_STATUS(), 3);
    EXPECT_EQ(win::SET_DRAW_COLOUR_RGB(0x123456), kWhite);
    EXPECT_EQ(win::SET_DRAW_COLOUR(1), -2);
    EXPECT_EQ(win::SET_DRAW_COLOUR(-4), 1);
    win::DRAW_RECT_PIXELS(win::SHAPE_FILL, 0, 0, 3, 3);
    EXPECT_EQ(px(1, 1), kBlack);
    EXPECT_EQ(win::SET_BACKGROUND_COLOUR(99), 4);
    win::CLEAR_WINDOW(0);
    EXPECT_EQ(px(1, 1), kWhite);
    EXPECT_EQ(automation::window(kUnit)->background_rgb, kWhite);
}

struct LayoutCase {
    int16_t width, height, columns, rows;
    int expect_width, expect_height;
};

// The layout's refusal and rewrite of bad fields, and the sizes derived from text cells.
TEST(WindowLayout, RefusesBadFieldsAndDerivesSizes) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(41, "layout");
    win::WINDOW_LAYOUT never_set;
    ASSERT_TRUE(win::GET_WINDOW_LAYOUT(never_set));
    EXPECT_EQ(never_set.width, 640);
    EXPECT_EQ(never_set.height, 480);

    win::WINDOW_LAYOUT bad;
    bad.width = 0;
    bad.rows = -5;
    bad.columns = 80;
    bad.font_size = -3;
    EXPECT_FALSE(win::SET_WINDOW_LAYOUT(bad));
    EXPECT_EQ(bad.width, -1);
    EXPECT_EQ(bad.rows, -1);
    EXPECT_EQ(bad.columns, 80);
    EXPECT_EQ(bad.font_size, -1);
    EXPECT_TRUE(win::SET_WINDOW_LAYOUT(bad));

    const LayoutCase cases[] = {
        {-1, -1, 150, 18, 1200, 18 * 17},  // the information window
        {-1, -1, 80, 20, 640, 340},        // a small table page
        {300, 200, 150, 18, 300, 200},     // pixels win over cells
    };
    for (const auto& c : cases) {
        win::WINDOW_LAYOUT l;
        l.width = c.width;
        l.height = c.height;
        l.columns = c.columns;
        l.rows = c.rows;
        ASSERT_TRUE(win::SET_WINDOW_LAYOUT(l));
        win::WINDOW_LAYOUT got;
        ASSERT_TRUE(win::GET_WINDOW_LAYOUT(got));
        EXPECT_EQ(got.width, c.expect_width);
        EXPECT_EQ(got.height, c.expect_height);
    }
    // A 200-row table page of 12 columns: 257 rows hold the prompt at 20 * 200 + 100 with its
    // text, and the derived width holds 15 + 12 * 80 pixels of cells and the last text's overrun.
    win::WINDOW_LAYOUT page;
    page.rows = 257;
    ASSERT_TRUE(win::SET_WINDOW_LAYOUT(page));
    win::WINDOW_LAYOUT got;
    win::GET_WINDOW_LAYOUT(got);
    EXPECT_GE(got.height, 20 * 200 + 100 + 17);
    EXPECT_GE(got.width, 1024);
}

// A closed window is kept for reuse, at its last size. When a larger surface is set up in it, scroll
// bars show until the window has been fitted to it; then they go: bars shown while the window was
// too small must not keep themselves by their own width.
TEST_F(Drawing, ScrollBarsGoWhenAReusedWindowIsFittedToItsSurface) {
    win::SET_WINDOW_PLACEMENT(win::FRAME_TARGET, {4, 0, 0, 650, 820});
    automation::process_events();
    testing_layer::open_window(31, 40, 20);
    win::CLOSE_WINDOW_UNIT(31, "");
    win::OPEN_WINDOW_UNIT(32, "640 x 480");
    automation::process_events();
    EXPECT_EQ(automation::scroll_bars(32), std::make_pair(false, false));
    win::CLOSE_WINDOW_UNIT(32, "");
}

}  // namespace

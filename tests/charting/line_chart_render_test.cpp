// The program's line chart at its largest (8 series of 49 points with their legend) rendered
// offscreen at 640 x 480, kept as a picture in the build tree (artefacts/), and checked on a few
// pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "tests/charting/chart_view.h"
#include "tests/charting/line_chart.h"
#include "tests/platform/test_layer.h"

namespace {

using chart_fixture::CHART_UNIT;
using chart_view::pixel_x;
using chart_view::pixel_y;

constexpr int W = 640, H = 480;

// Series s lies in a band of its own, 2.5 apart, waving a little; the first point of series 1 is
// 47, so the Y axis runs from 0 to 50.
float banded(int32_t s, int32_t p) {
    if (s == 1 && p == 1) return 47.0f;
    return static_cast<float>(5.0 + 2.5 * s + 0.5 * std::sin(p / 4.0));
}

TEST(LineChartPicture, RenderedOffscreenAndKept) {
    testing_layer::start();
    testing_layer::open_window(CHART_UNIT, W, H);
    auto c = chart_fixture::set_up_line_chart(49, 8, banded);
    ASSERT_EQ(c.axes[1].AXIS_HIGH, 50.0);
    ASSERT_EQ(chart_fixture::draw_line_chart(c), (std::array<int32_t, 2>{0, 0}));

    const std::filesystem::path dir = DROVENA_ARTEFACT_DIR;
    std::filesystem::create_directories(dir);
    const auto png = dir / "line_chart_640x480.png";
    ASSERT_TRUE(automation::save_png(CHART_UNIT, png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    const auto at = [](int x, int y) { return automation::pixel(CHART_UNIT, x, y); };
    const auto point = [&](int32_t s, int32_t p) {
        return at(pixel_x(1300 + (p - 0.5) / 49 * 7640, W), pixel_y(6032 - banded(s, p) / 50 * 4784, H));
    };
    EXPECT_EQ(at(400, 120), win::DEFAULT_PALETTE[15]);  // background, above every band
    EXPECT_EQ(at(300, 376), win::DEFAULT_PALETTE[0]);   // the X axis line
    EXPECT_EQ(at(81, 200), win::DEFAULT_PALETTE[0]);    // the Y axis line
    EXPECT_EQ(point(8, 20), win::DEFAULT_PALETTE[8]);   // series 8: dark grey octagon markers
    EXPECT_EQ(point(2, 30), win::DEFAULT_PALETTE[12]);  // series 2: a solid red line
    EXPECT_EQ(point(5, 10), win::DEFAULT_PALETTE[10]);  // series 5: green diamonds
}

}  // namespace

/*
 * Builds the line-chart fixture and draws it. set_up_line_chart fills the data series after
 * series, labels point p with p - 1, then runs the chart, category-series and axis presets in that
 * order, overwriting titles, fonts, colours and styles after each preset. Each preset's status is
 * stored in preset_status rather than checked, so the tests can assert it. draw_line_chart then
 * draws the frame with both axes before the series on the same records.
 */
#include "tests/charting/line_chart.h"

#include <string>

#include "charting/frame_axes.h"
#include "charting/series_legend.h"
#include "platform/core/formats.h"

namespace chart_fixture {
namespace {

// One series' look; the loop below copies it into the series record over what the category preset
// wrote.
struct Style {
    int32_t line_type, line_colour, marker;
    int32_t marker_colour;  // -1: the preset's
};
// The driver's styles of series 1..8.
constexpr std::array<Style, 8> kStyles{{
    {5, 9, 0, -1}, {1, 12, 0, -1}, {3, 4, 0, -1}, {2, 6, 0, -1},
    {1, 10, 9, 10}, {1, 2, 7, 2}, {1, 13, 8, 13}, {1, 8, 10, 8},
}};

}  // namespace

LineChart set_up_line_chart(int32_t npoints, int32_t nseries, const Values& value, int width, int height) {
    using namespace charting;
    LineChart c;
    c.npoints = npoints;
    c.nseries = nseries;
    for (int32_t s = 1; s <= nseries; ++s)
        for (int32_t p = 1; p <= npoints; ++p) c.data.push_back(value(s, p));
    for (int32_t p = 1; p <= npoints; ++p) {
        std::string label;
        core::FORMAT_TO_TEXT(label, 20, "", {p - 1});
        c.labels.emplace_back(label);
    }

    // The chart preset comes first because it resets every chart field, including the viewport to
    // 639 x 479; a width of 640 gives VIEWPORT_X2 639 again.
    c.preset_status[0] = CHART_PRESET(CHART_LINES, c.chart);
    CHART_RECORD& chart = c.chart;
    chart.DEFAULT_LAYOUT_FIRST = false;
    chart.VIEWPORT_X2 = width - 1;
    chart.VIEWPORT_Y2 = height - 1;
    chart.MAIN_TITLE = "Πρόβλεψη αποθεμάτων";
    chart.SUB_TITLE = "(Απλές παρατηρήσεις)";
    chart.MAIN_TITLE_FONT = 3;
    chart.SUB_TITLE_FONT = 3;
    chart.BACKGROUND_COLOUR = 15;
    chart.SUB_TITLE_COLOUR = 5;
    chart.MAIN_TITLE_COLOUR = 0;
    chart.CHART_COLOUR = 0;
    c.preset_status[1] = CATEGORY_SERIES_PRESET(chart, npoints, c.labels, c.data, nseries, c.series);
    // Titles and legends are set only after CATEGORY_SERIES_PRESET, which writes its own "Data
    // Range n" legends into each record.
    for (int32_t s = 1; s <= nseries; ++s)
        c.series[static_cast<std::size_t>(s - 1)].LEGEND_TEXT = "    x_" + core::two_position(s);
    // All eight records take a style, whether or not they were preset; a marker colour of -1 keeps
    // the preset's colour.
    for (std::size_t s = 0; s < kStyles.size(); ++s) {
        SERIES_RECORD& r = c.series[s];
        r.LINE_TYPE = kStyles[s].line_type;
        r.LINE_COLOUR = kStyles[s].line_colour;
        r.LEGEND_COLOUR = kStyles[s].line_colour;
        r.MARKER_TYPE = kStyles[s].marker;
        if (kStyles[s].marker_colour >= 0) r.MARKER_COLOUR = kStyles[s].marker_colour;
    }
    AXIS_RECORD& x = c.axes[0];
    AXIS_RECORD& y = c.axes[1];
    // The axis presets count axes on the chart record, so presetting X before Y decides the
    // positions each one gets.
    c.preset_status[2] = AXIS_PRESET(chart, nseries, c.series, AXIS_X, AXIS_LINEAR, x);
    x.AXIS_TITLE = "Περίοδοι";
    x.AXIS_TITLE_FONT = 4;
    x.AXIS_TITLE_COLOUR = 0;
    c.preset_status[3] = AXIS_PRESET(chart, nseries, c.series, AXIS_Y, AXIS_LINEAR, y);
    y.AXIS_TITLE = "Απόθεμα";
    y.AXIS_TITLE_FONT = 4;
    y.AXIS_TITLE_COLOUR = 0;
    // Y gets outside ticks, one decimal and grid style 3, which draws the zero line; X keeps no
    // grid.
    y.TICK_STYLE = 2;
    y.TICK_DECIMALS = 1;
    y.GRID_STYLE = 3;
    x.GRID_STYLE = 0;
    return c;
}

std::array<int32_t, 2> draw_line_chart(LineChart& c) {
    const int32_t frame = charting::DRAW_CHART_FRAME(c.chart, 2, c.axes, c.nseries);
    const int32_t series =
        charting::DRAW_CATEGORY_SERIES(c.chart, c.labels, c.data, c.nseries, c.series, c.axes[0], c.axes[1]);
    return {frame, series};
}

}  // namespace chart_fixture

// The chart driver: the thinning of long series with the true last point kept, the labels (plain
// and as years), the click that closes the chart, the records the line chart is drawn from, a chart
// whose values are all equal, a chart without series, the bar variant, the window that cannot be
// read, and MINMAX.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "display/graph_type.h"
#include "page_view.h"
#include "platform/automation.h"
#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"

namespace {

using display::CHART_UNIT;
namespace G = display::GRAPHTYPE;

using ChartTest = display_test::ProgramTest<>;

core::Matrix<float, display::GRAPH_POINTS, display::GRAPH_SERIES_COLUMNS> series;
std::vector<state::Label> legends;

// NSERIES series of NPTS points: point p of series s is value(s, p).
template <class Value>
void draw(int32_t npts, int32_t nseries, Value value, int32_t xstart = 0, bool years = false) {
    legends.clear();
    for (int32_t s = 1; s <= std::max(nseries, 1); ++s) {
        legends.emplace_back("    x_" + core::two_position(s));
        for (int32_t p = 1; p <= npts; ++p) series(p, s) = value(s, p);
    }
    display::GRAPHS(series, legends, npts, nseries, xstart, display::AxisTitle("Χρονικες περίοδοι   "), years,
                    display::ChartTitle("Πρόβλεψη"), display::VerticalTitle("Άτομα"));
}

// One series whose point p has the value p, so that a kept value names its point.
void draw_points(int32_t npts, int32_t xstart = 0, bool years = false) {
    draw(npts, 1, [](int32_t, int32_t p) { return static_cast<float>(p); }, xstart, years);
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The category labels drawn in the chart window: the texts that are whole numbers.
std::vector<std::string> drawn_categories() {
    std::vector<std::string> out;
    const auto chart = automation::window(CHART_UNIT);
    if (!chart) return out;
    for (const auto& t : chart->texts) {
        const std::string s = trimmed(t.text);
        if (!s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
            out.push_back(s);
    }
    return out;
}

struct ThinningCase {
    int32_t npts, step, kept;
    std::string last_label;
};
void PrintTo(const ThinningCase& c, std::ostream* os) { *os << c.npts << " points"; }

class Thinning : public display_test::ProgramTest<testing::TestWithParam<ThinningCase>> {};

// At most 49 points, 45 when the last label has three characters; the kept points are 1, 1 + S, ...
// and the last of them shows the value and the label of the true last point.
TEST_P(Thinning, KeepsEverySthPointAndTheTrueLastOne) {
    const ThinningCase c = GetParam();
    draw_points(c.npts);
    ASSERT_EQ(G::LINE_SERIES_RECS[0].POINT_COUNT, c.kept);
    std::vector<float> values, want_values;
    std::vector<std::string> labels, want_labels;
    for (int32_t i = 1; i <= c.kept; ++i) {
        values.push_back(G::CHART_Y(i));
        labels.push_back(trimmed(G::CHART_XLABELS(i).str()));
        const int32_t point = i < c.kept ? 1 + (i - 1) * c.step : c.npts;
        want_values.push_back(static_cast<float>(point));
        want_labels.push_back(std::to_string(i < c.kept ? point - 1 : c.npts - 1));
    }
    EXPECT_EQ(values, want_values);
    EXPECT_EQ(labels, want_labels);
    EXPECT_EQ(labels.back(), c.last_label);
    EXPECT_EQ(drawn_categories(), want_labels);
    EXPECT_FALSE(automation::window(CHART_UNIT)->open);
}

INSTANTIATE_TEST_SUITE_P(Points, Thinning,
                         testing::Values(ThinningCase{49, 1, 49, "48"}, ThinningCase{50, 2, 25, "49"},
                                         ThinningCase{100, 3, 34, "99"}, ThinningCase{101, 3, 34, "100"},
                                         ThinningCase{200, 5, 40, "199"}),
                         [](const auto& info) { return std::to_string(info.param.npts); });

// Years: the last two digits label the points, the limit is 45, and the last label stays that of
// the last kept point while its value is the true last one.
TEST_F(ChartTest, YearsAreLabelledByTheirLastTwoDigits) {
    draw_points(50, 1950, true);
    ASSERT_EQ(G::LINE_SERIES_RECS[0].POINT_COUNT, 25);
    EXPECT_EQ(G::CHART_XLABELS(1), state::Label("50"));
    EXPECT_EQ(G::CHART_XLABELS(2), state::Label("52"));
    EXPECT_EQ(G::CHART_XLABELS(25), state::Label("98"));
    EXPECT_EQ(G::CHART_Y(25), 50.0f);
    EXPECT_EQ(G::LINE_CHART_REC.SUB_TITLE, core::FixedText<60>("(Eτήσιες παρατηρήσεις)"));
}

// Only a plain left click in the chart window closes it: a right press is not what the wait asks
// for, a left click in another window does not count, nor one with Shift or Control held.
TEST_F(ChartTest, OnlyAPlainLeftClickClosesTheChart) {
    std::vector<bool> open_during;
    automation::queue_user_action([&] {
        open_during.push_back(automation::window(CHART_UNIT)->open);
        automation::send_mouse(10, win::MOUSE_LEFT_DOWN, win::KEY_LEFT);
    });
    automation::queue_mouse(win::MOUSE_RIGHT_DOWN, win::KEY_RIGHT);
    automation::queue_mouse(win::MOUSE_LEFT_DOWN, win::KEY_LEFT | win::KEY_SHIFT);
    automation::queue_user_action([&] { open_during.push_back(automation::window(CHART_UNIT)->open); });
    automation::queue_mouse(win::MOUSE_LEFT_DOWN, win::KEY_LEFT | win::KEY_CONTROL);
    automation::queue_mouse(win::MOUSE_LEFT_DOWN, win::KEY_LEFT);
    draw_points(10);

    int waits = 0;
    for (const auto& e : automation::events())
        if (e.kind == automation::Event::Kind::MouseWait) {
            EXPECT_EQ(e.unit, CHART_UNIT);
            ++waits;
        }
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(open_during, (std::vector<bool>{true, true}));
    const auto chart = automation::window(CHART_UNIT);
    EXPECT_EQ(chart->title, "Aπλό διάγραμμα");
    EXPECT_FALSE(chart->open);
    EXPECT_EQ(win::GET_ACTIVE_WINDOW_UNIT(), 10);
    EXPECT_EQ(automation::exit_mode(), 3);  // set by the first chart, for the rest of the run
}

// The line chart's records: the whole 640 x 480 surface, titles, fonts and colours, the styles of
// all eight series, the axis titles and the vertical axis's ticks, decimals and zero line.
TEST_F(ChartTest, LineChartRecords) {
    draw(12, 8, [](int32_t s, int32_t p) { return static_cast<float>(10 * s + p); });
    const auto& c = G::LINE_CHART_REC;
    EXPECT_EQ(c.CHART_TYPE, charting::CHART_LINES);
    EXPECT_FALSE(c.DEFAULT_LAYOUT_FIRST);
    EXPECT_EQ((std::array{c.VIEWPORT_X1, c.VIEWPORT_Y1, c.VIEWPORT_X2, c.VIEWPORT_Y2}),
              (std::array{0, 0, 639, 479}));
    EXPECT_EQ(c.MAIN_TITLE, core::FixedText<60>("Πρόβλεψη"));
    EXPECT_EQ(c.SUB_TITLE, core::FixedText<60>("(Απλές παρατηρήσεις)"));
    EXPECT_EQ((std::array{c.MAIN_TITLE_FONT, c.SUB_TITLE_FONT, c.BACKGROUND_COLOUR, c.SUB_TITLE_COLOUR,
                          c.MAIN_TITLE_COLOUR, c.CHART_COLOUR}),
              (std::array{3, 3, 15, 5, 0, 0}));
    // line type, line colour, legend colour, marker, marker colour (-1: the preset's)
    const std::array<std::array<int32_t, 5>, 8> styles{{{5, 9, 9, 0, -1},
                                                        {1, 12, 12, 0, -1},
                                                        {3, 4, 4, 0, -1},
                                                        {2, 6, 6, 0, -1},
                                                        {1, 10, 10, 9, 10},
                                                        {1, 2, 2, 7, 2},
                                                        {1, 13, 13, 8, 13},
                                                        {1, 8, 8, 10, 8}}};
    for (std::size_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(s + 1);
        const auto& r = G::LINE_SERIES_RECS[s];
        const int32_t preset_marker_colour = charting::COLOR_CYCLE(static_cast<int32_t>(s) + 1);
        EXPECT_EQ((std::array{r.LINE_TYPE, r.LINE_COLOUR, r.LEGEND_COLOUR, r.MARKER_TYPE, r.MARKER_COLOUR}),
                  (std::array{styles[s][0], styles[s][1], styles[s][2], styles[s][3],
                              styles[s][4] < 0 ? preset_marker_colour : styles[s][4]}));
        EXPECT_EQ(r.LEGEND_TEXT, core::FixedText<50>("    x_" + core::two_position(static_cast<int>(s) + 1)));
    }
    const auto& x = G::LINE_AXIS_RECS[0];
    const auto& y = G::LINE_AXIS_RECS[1];
    EXPECT_EQ(x.AXIS_TITLE, core::FixedText<25>("Χρονικες περίοδοι"));
    EXPECT_EQ((std::array{x.AXIS_TITLE_FONT, x.AXIS_TITLE_COLOUR, x.GRID_STYLE}), (std::array{4, 0, 0}));
    EXPECT_EQ(y.AXIS_TITLE, core::FixedText<25>("Άτομα"));
    EXPECT_EQ((std::array{y.AXIS_TITLE_FONT, y.AXIS_TITLE_COLOUR, y.TICK_STYLE, y.TICK_DECIMALS, y.GRID_STYLE}),
              (std::array{4, 0, 2, 1, 3}));
    EXPECT_EQ(y.AXIS_LOW, 10.0);  // the values run from 11 to 92
    EXPECT_EQ(y.AXIS_HIGH, 100.0);
}

// Values all equal to v are drawn on v - 1 .. v + 1: on the first chart of the run (whose records
// were never preset) and after a chart of another range, with one series or several.
TEST_F(ChartTest, EqualValuesAreDrawnAroundTheirValue) {
    struct Step {
        int32_t nseries;
        float value;  // -1: a ramp 0..100
        double low, high;
    };
    for (const Step& step : {Step{1, 5.0f, 4.0, 6.0}, Step{2, -1.0f, 0.0, 100.0}, Step{3, 0.0f, -1.0, 1.0},
                             Step{1, 250.0f, 249.0, 251.0}}) {
        SCOPED_TRACE(step.value);
        draw(7, step.nseries, [&](int32_t, int32_t p) {
            return step.value < 0.0f ? static_cast<float>((p - 1) * 100 / 6) : step.value;
        });
        EXPECT_EQ(G::LINE_AXIS_RECS[1].AXIS_LOW, step.low);
        EXPECT_EQ(G::LINE_AXIS_RECS[1].AXIS_HIGH, step.high);
        EXPECT_EQ(G::LINE_CHART_REC.FRAMES_DRAWN, 1);
        EXPECT_EQ(G::LINE_CHART_REC.LEGEND_ENTRIES, step.nseries);  // the series were drawn
    }
}

// Without series the chart window opens, stays empty in its initial background and closes on the
// click.
TEST_F(ChartTest, NoSeriesLeavesTheWindowEmpty) {
    draw_points(10);  // the records of a chart of one series
    automation::reset();
    std::optional<automation::WindowRecord> during;
    int32_t background = -1;
    automation::queue_user_action([&] {
        during = automation::window(CHART_UNIT);
        background = automation::pixel(CHART_UNIT, 320, 240);
    });
    draw(10, 0, [](int32_t, int32_t p) { return static_cast<float>(p); });
    ASSERT_TRUE(during.has_value());
    EXPECT_TRUE(during->open);
    EXPECT_TRUE(during->texts.empty());
    EXPECT_TRUE(during->shapes.empty());
    EXPECT_EQ(background, win::DEFAULT_PALETTE[0]);
    EXPECT_FALSE(automation::window(CHART_UNIT)->open);
}

// The bar variant, which nothing in the program selects: unit 20, at most 25 points, the last
// series in pattern 3.
TEST_F(ChartTest, BarVariant) {
    G::BAR_MODE = true;
    draw(50, 2, [](int32_t s, int32_t p) { return static_cast<float>(s * p); });
    G::BAR_MODE = false;
    const auto bars = automation::window(display::BAR_CHART_UNIT);
    ASSERT_TRUE(bars.has_value());
    EXPECT_EQ(bars->title, "Εμφάνιση σε μορφή ιστογράμματος");
    EXPECT_FALSE(bars->open);
    EXPECT_FALSE(automation::window(CHART_UNIT).has_value());
    EXPECT_EQ(G::LINE_CHART_REC.CHART_TYPE, charting::CHART_BARS);
    EXPECT_EQ(G::LINE_SERIES_RECS[0].POINT_COUNT, 25);
    EXPECT_EQ(G::LINE_SERIES_RECS[1].BAR_PATTERN, 3);
    EXPECT_EQ(G::CHART_Y(50), 100.0f);  // series 2's true last point
}

// When the chart window's layout cannot be read (here: no window at all), a stop box and the
// confirmed exit; nothing is drawn and the records are left as they were.
TEST(ChartWindow, UnreadableLayoutStopsTheProgramAndDrawsNothing) {
    automation::start({});
    G::LINE_CHART_REC.MAIN_TITLE = "before";
    G::LINESGRAPH(5, 1, display::AxisTitle("x"), false, display::ChartTitle("after"), display::VerticalTitle("y"));
    const auto boxes = automation::boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Δεν μπορεί να γίνει το γράφημα. Το πρόγραμμα κλείνει");
    EXPECT_EQ(boxes[0].caption, "Πρόβλημα στο άνοιγμα παραθύρου για το γράφημα");
    EXPECT_EQ(boxes[0].style, win::MSG_STOP);
    EXPECT_EQ(boxes[1].caption, "Tερματισμός προγράμματος");
    EXPECT_EQ(G::LINE_CHART_REC.MAIN_TITLE, core::FixedText<60>("before"));
    automation::process_events();
    EXPECT_TRUE(automation::program_ended());
}

struct MinMaxCase {
    std::vector<float> x;
    int32_t n, ndim;
    float min, max;
};

// MINMAX looks at the whole work vector: elements beyond N are zeros.
TEST(MinMax, SmallestAndLargestOfTheWorkVector) {
    const MinMaxCase cases[] = {
        {{1, 2, 3}, 3, 3, 1, 3},       {{1, 2, 3}, 2, 5, 0, 2},   {{-1, -5}, 2, 2, -5, -1},
        {{5, 6}, 2, 4, 0, 6},          {{7, 8, 9}, 3, 2, 7, 8},   {{7, 8}, 0, 3, 0, 0},
        {{1.5f, -2.25f}, 2, 2, -2.25f, 1.5f}, {{4}, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        float lo = 99, hi = 99;
        display::MINMAX(c.x, c.n, lo, hi, c.ndim);
        EXPECT_EQ(lo, c.min) << c.n << " of " << c.ndim;
        EXPECT_EQ(hi, c.max) << c.n << " of " << c.ndim;
    }
}

}  // namespace

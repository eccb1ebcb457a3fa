/*
 * Draws a chosen set of series as a line or bar chart in a window of its own, then waits for a
 * left click. GRAPHS copies the series into the shared CHART_Y, builds numeric or two-digit-year
 * labels and thins the points to a label limit. It then repacks CHART_Y with the thinned count as
 * stride and calls GRAPHSSTART. GRAPHSSTART opens the line or bar window, and LINESGRAPH or
 * BARDEMO passes through set_up_and_draw, which fills the shared chart, series and axis records
 * and draws the frame before the series. MINMAX is a separate helper for the range of an array.
 */
#include "display/graph_type.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "charting/frame_axes.h"
#include "charting/series_legend.h"
#include "display/user_exit.h"
#include "platform/core/formats.h"
#include "platform/core/window_ops.h"

namespace display {

using namespace GRAPHTYPE;

namespace {

// Point p (from 1) of series s (from 1) in CHART_Y as GRAPHS first fills it.
float& copied_value(int32_t s, int32_t p) { return CHART_Y((s - 1) * GRAPH_POINTS + p); }

// Work storage of the thinning.
core::Vector<state::Label, GRAPH_POINTS> work_labels;
// Indexed (kept point, series). It holds the thinned values while CHART_Y is being repacked.
core::Matrix<float, GRAPH_POINTS, GRAPH_SERIES> work_values;

// The number of characters of a text that are not blanks.
int non_blank_count(std::string_view text) {
    // The total character count minus the blanks. For example, "  100" gives 3.
    return core::char_count(text) - static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

// The two characters of a year that end at the last non-blank character of the value written in
// four positions ("1995" -> "95").
state::Label two_digit_year(int32_t value) {
    std::string field;
    core::FORMAT_TO_TEXT(field, 4, "(I4)", {value});
    const int last = core::name_length(field);
    return state::Label(core::char_range(field, last - 1, last));
}

// The stepping of the thinning: the smallest step S for which ceil(NPTS / S) <= L.
int32_t thinning_step(int32_t npts, int32_t limit) {
    // The search starts at step 2 and only runs when the points exceed the limit. For example, 120
    // points with limit 49: step 2 gives 60, step 3 gives 40, so the step is 3.
    int32_t step = 1;
    if (npts > limit)
        for (step = 2; (npts + step - 1) / step > limit; ++step) {
        }
    return step;
}

// The series' common vertical range when all their values are equal: v - 1 .. v + 1, so that the
// axis preset finds a range to scale.
void widen_flat_range(int32_t nseries) {
    // The range is the lowest Y_LOW and highest Y_HIGH across the series. Only when these coincide
    // is every series widened, so flat series at 5 get 4..6.
    if (nseries < 1) return;
    double low = LINE_SERIES_RECS[0].Y_LOW, high = LINE_SERIES_RECS[0].Y_HIGH;
    for (int32_t s = 1; s < nseries; ++s) {
        low = std::min(low, LINE_SERIES_RECS[static_cast<std::size_t>(s)].Y_LOW);
        high = std::max(high, LINE_SERIES_RECS[static_cast<std::size_t>(s)].Y_HIGH);
    }
    if (low != high) return;
    for (int32_t s = 0; s < nseries; ++s) {
        LINE_SERIES_RECS[static_cast<std::size_t>(s)].Y_LOW = low - 1.0;
        LINE_SERIES_RECS[static_cast<std::size_t>(s)].Y_HIGH = high + 1.0;
    }
}

struct SeriesStyle {
    int32_t line_type, line_colour, marker_type;
    int32_t marker_colour;  // -1: the preset's
};
// The styles of series 1..8 of the line chart.
constexpr std::array<SeriesStyle, GRAPH_SERIES> kLineStyles{{
    {5, 9, 0, -1},
    {1, 12, 0, -1},
    {3, 4, 0, -1},
    {2, 6, 0, -1},
    {1, 10, 9, 10},
    {1, 2, 7, 2},
    {1, 13, 8, 13},
    {1, 8, 10, 8},
}};

// All eight styles are written whatever the series count. Series 1 to 4 get no marker (type 0).
// Series 5 to 8 get markers 9, 7, 8 and 10 in their line colour; a -1 colour keeps the preset's.
void apply_line_styles() {
    for (std::size_t s = 0; s < kLineStyles.size(); ++s) {
        charting::SERIES_RECORD& r = LINE_SERIES_RECS[s];
        r.LINE_TYPE = kLineStyles[s].line_type;
        r.LINE_COLOUR = kLineStyles[s].line_colour;
        r.LEGEND_COLOUR = kLineStyles[s].line_colour;
        r.MARKER_TYPE = kLineStyles[s].marker_type;
        if (kLineStyles[s].marker_colour >= 0) r.MARKER_COLOUR = kLineStyles[s].marker_colour;
    }
}

// "(Παρατηρήσεις:" N_OBSERVATIONS ".  Ορια:  ± " 2 / sqrt(N_OBSERVATIONS) ")".
std::string band_subtitle() {
    std::string text;
    // For example, 100 observations give ±0.20.
    const float half_width = 2.0f / std::sqrt(static_cast<float>(N_OBSERVATIONS));
    core::FORMAT_TO_TEXT(text, 60, "(A, I5, A, F6.2, A)",
                         {std::string_view("(Παρατηρήσεις:"), N_OBSERVATIONS, std::string_view(".  Ορια:  ± "),
                          half_width, std::string_view(")")});
    return text;
}

// An axis title in font 4, black.
void set_axis_title(charting::AXIS_RECORD& axis, std::string_view title) {
    axis.AXIS_TITLE = title;
    axis.AXIS_TITLE_FONT = 4;
    axis.AXIS_TITLE_COLOUR = 0;
}

// What LINESGRAPH and BARDEMO share: the records filled for a chart of CHART_TYPE over the whole
// surface of the active window, and the six library calls.
void set_up_and_draw(int32_t chart_type, int32_t npts, int32_t nseries, const AxisTitle& xtitle, bool years,
                     const ChartTitle& title, const VerticalTitle& ytitle) {
    using namespace charting;
    win::WINDOW_LAYOUT layout;
    // When the layout cannot be read, a stop message is shown and USEREXIT is called before
    // returning, so nothing is drawn.
    if (!win::GET_WINDOW_LAYOUT(layout)) {
        win::SHOW_MESSAGE("Δεν μπορεί να γίνει το γράφημα. Το πρόγραμμα κλείνει",
                          "Πρόβλημα στο άνοιγμα παραθύρου για το γράφημα", win::MSG_STOP);
        USEREXIT();
        return;
    }
    const bool bars = chart_type == CHART_BARS;

    // The preset comes first, because every field set after it overrides the preset's value.
    CHART_PRESET(chart_type, LINE_CHART_REC);
    CHART_RECORD& chart = LINE_CHART_REC;
    chart.DEFAULT_LAYOUT_FIRST = false;
    // The viewport spans the whole window, from 0 to width - 1 and height - 1.
    chart.VIEWPORT_X2 = layout.width - 1;
    chart.VIEWPORT_Y2 = layout.height - 1;
    chart.MAIN_TITLE = title.str();
    chart.SUB_TITLE = years ? "(Eτήσιες παρατηρήσεις)" : "(Απλές παρατηρήσεις)";
    // Only bar charts with BAND_FLAG set replace the subtitle.
    if (bars && BAND_FLAG) chart.SUB_TITLE = band_subtitle();
    chart.MAIN_TITLE_FONT = 3;
    chart.SUB_TITLE_FONT = 3;
    chart.BACKGROUND_COLOUR = 15;
    chart.SUB_TITLE_COLOUR = 5;
    chart.MAIN_TITLE_COLOUR = 0;
    chart.CHART_COLOUR = 0;

    const ChartData data(CHART_Y.data(), CHART_VALUES);
    // Called before the legend texts and styles are set, so that those override what the preset
    // fills.
    CATEGORY_SERIES_PRESET(chart, npts, CHART_XLABELS, data, nseries, LINE_SERIES_RECS);
    for (int32_t s = 1; s <= nseries; ++s)
        LINE_SERIES_RECS[static_cast<std::size_t>(s - 1)].LEGEND_TEXT = CHART_LEGEND(s).str();
    if (bars) {
        // Only the last series gets pattern 3, which is a diagonal hatch.
        if (nseries >= 1) LINE_SERIES_RECS[static_cast<std::size_t>(nseries - 1)].BAR_PATTERN = 3;
    } else {
        apply_line_styles();
    }
    // Applied after the series preset has set the Y ranges and before AXIS_PRESET scales from
    // them.
    widen_flat_range(nseries);

    AXIS_RECORD& x = LINE_AXIS_RECS[0];
    AXIS_RECORD& y = LINE_AXIS_RECS[1];
    AXIS_PRESET(chart, nseries, LINE_SERIES_RECS, AXIS_X, AXIS_LINEAR, x);
    set_axis_title(x, xtitle);
    AXIS_PRESET(chart, nseries, LINE_SERIES_RECS, AXIS_Y, AXIS_LINEAR, y);
    set_axis_title(y, ytitle);
    y.TICK_STYLE = 2;
    y.TICK_DECIMALS = 1;
    y.GRID_STYLE = 3;
    x.GRID_STYLE = 0;

    // The frame is drawn first, on the same chart and axis records, as the series drawing
    // requires.
    DRAW_CHART_FRAME(chart, 2, LINE_AXIS_RECS, nseries);
    DRAW_CATEGORY_SERIES(chart, CHART_XLABELS, data, nseries, LINE_SERIES_RECS, x, y);
}

}  // namespace

void GRAPHS(const GraphSeries& SERIES, std::span<const state::Label> LEGENDS, int32_t NPTS, int32_t NSERIES,
            int32_t XSTART, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
            const VerticalTitle& YTITLE) {
    const int32_t npts = std::clamp(NPTS, 1, GRAPH_POINTS);
    // Capped by both GRAPH_SERIES and the number of legends given.
    const int32_t nseries = std::clamp(NSERIES, 0, std::min<int32_t>(GRAPH_SERIES, static_cast<int32_t>(LEGENDS.size())));

    for (int32_t p = 1; p <= npts; ++p)
        for (int32_t s = 1; s <= nseries; ++s) copied_value(s, p) = SERIES(p, s);
    for (int32_t s = 1; s <= nseries; ++s) CHART_LEGEND(s) = LEGENDS[static_cast<std::size_t>(s - 1)];
    int32_t limit = 49;
    std::array<float, GRAPH_SERIES> last_values{};
    // Saved now because thinning may skip the last point and the repacking overwrites CHART_Y.
    for (int32_t s = 1; s <= nseries; ++s) last_values[static_cast<std::size_t>(s - 1)] = copied_value(s, npts);

    for (int32_t p = 1; p <= npts; ++p) {
        const int32_t v = XSTART + p - 1;
        std::string label;
        core::FORMAT_TO_TEXT(label, state::LABEL_LENGTH, "", {v});
        CHART_XLABELS(p) = label;
        CHART_XVALUES(p) = v;
    }
    const state::Label last_label = CHART_XLABELS(npts);
    // Three-character labels, such as "100", lower the limit to 45. YEARS also sets 45, and
    // BAR_MODE overrides both with 25.
    if (non_blank_count(last_label) == 3) limit = 45;
    if (YEARS) {
        for (int32_t p = 1; p <= npts; ++p) CHART_XLABELS(p) = two_digit_year(CHART_XVALUES(p));
        limit = 45;
    }
    if (BAR_MODE) limit = 25;

    const int32_t step = thinning_step(npts, limit);
    const int32_t kept = (npts + step - 1) / step;
    for (int32_t i = 1; i <= kept; ++i) work_labels(i) = CHART_XLABELS(1 + (i - 1) * step);
    for (int32_t i = 1; i <= kept; ++i) CHART_XLABELS(i) = work_labels(i);
    for (int32_t s = 1; s <= nseries; ++s) {
        for (int32_t i = 1; i <= kept; ++i) work_values(i, s) = copied_value(s, 1 + (i - 1) * step);
        // The last kept point shows the series' final value. For example, with 120 points and step
        // 3, kept point 40 would come from point 118 and takes point 120's value instead.
        work_values(kept, s) = last_values[static_cast<std::size_t>(s - 1)];
    }
    for (int32_t s = 1; s <= nseries; ++s)
        for (int32_t i = 1; i <= kept; ++i) CHART_Y((s - 1) * kept + i) = work_values(i, s);
    // With YEARS the last kept label stays the two-digit year of the thinned point.
    if (!YEARS) CHART_XLABELS(kept) = last_label;

    GRAPHSSTART(kept, nseries, XTITLE, YEARS, TITLE, YTITLE);

    int32_t key_state = 0, x = 0, y = 0;
    do {
        win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key_state, x, y);
    } while (key_state != win::KEY_LEFT);
    // CHART_UNIT is closed in both modes.
    win::CLOSE_WINDOW_UNIT(CHART_UNIT, "delete");
    if (BAR_MODE) win::CLOSE_WINDOW_UNIT(BAR_CHART_UNIT, "delete");
}

// The minimum and maximum are taken over all NDIM slots, and slots past N stay 0. For example, X =
// {3, 5} with N 2 and NDIM 4 gives 0 and 5.
void MINMAX(std::span<const float> X, int32_t N, float& XMIN, float& XMAX, int32_t NDIM) {
    if (NDIM < 1) {
        XMIN = XMAX = 0.0f;
        return;
    }
    std::vector<double> work(static_cast<std::size_t>(NDIM), 0.0);
    const int32_t n = std::clamp<int32_t>(N, 0, std::min<int32_t>(NDIM, static_cast<int32_t>(X.size())));
    for (int32_t i = 0; i < n; ++i) work[static_cast<std::size_t>(i)] = X[static_cast<std::size_t>(i)];
    const auto [low, high] = std::minmax_element(work.begin(), work.end());
    XMIN = static_cast<float>(*low);
    XMAX = static_cast<float>(*high);
}

namespace GRAPHTYPE {

void GRAPHSSTART(int32_t NPTS, int32_t NSERIES, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
                 const VerticalTitle& YTITLE) {
    // The window is opened before drawing, so set_up_and_draw measures the window just opened.
    if (BAR_MODE) {
        win::OPEN_WINDOW_UNIT(BAR_CHART_UNIT, "Εμφάνιση σε μορφή ιστογράμματος");
        BARDEMO(NPTS, NSERIES, XTITLE, YEARS, TITLE, YTITLE);
    } else {
        win::OPEN_WINDOW_UNIT(CHART_UNIT, "Aπλό διάγραμμα");
        LINESGRAPH(NPTS, NSERIES, XTITLE, YEARS, TITLE, YTITLE);
    }
    win::SET_EXIT_MODE(3);
}

void LINESGRAPH(int32_t NPTS, int32_t NSERIES, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
                const VerticalTitle& YTITLE) {
    set_up_and_draw(charting::CHART_LINES, NPTS, NSERIES, XTITLE, YEARS, TITLE, YTITLE);
}

void BARDEMO(int32_t NPTS, int32_t NSERIES, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
             const VerticalTitle& YTITLE) {
    set_up_and_draw(charting::CHART_BARS, NPTS, NSERIES, XTITLE, YEARS, TITLE, YTITLE);
}

}  // namespace GRAPHTYPE
}  // namespace display

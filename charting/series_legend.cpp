/*
 * Draws data series onto a chart whose frame is already drawn: bars, lines, markers, error bars,
 * category labels and one legend entry per series. Each series routine works on a copy of the
 * chart record and checks that every value it will read is in DATA and that the axes give a usable
 * scale. It maps each value to chart coordinates through AxisMap, or through the polar centre and
 * radius, then draws. The copy, with its advanced LEGEND_ENTRIES, is stored back only when the
 * legend succeeds. Placed keeps the points of each series so that lines and markers are drawn in
 * separate passes, with the markers last.
 */
#include "charting/series_legend.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "charting/axis_scale.h"
#include "charting/chart_window.h"
#include "charting/frame_axes.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"

namespace charting {
namespace {

// Line styles: type 1 error bars use kSolid, type 2 use kThick; markers use kSolid throughout.
constexpr int32_t kSolid = 1;
constexpr int32_t kThick = 6;
// The distance in chart units between the edge of the plot area and the row of category labels.
constexpr double kCategoryLabelGap = 342.0;
// Half the width of an error bar cap, so each cap is 160 units wide.
constexpr double kErrorCap = 80.0;
// Subtracted from every bar's width, leaving a space between neighbouring bars.
constexpr double kBarGap = 16.0;
constexpr int kLegendTextChars = 20;
// DRAW_LEGEND_ENTRY draws nothing when more entries than this are declared.
constexpr int32_t kMaxLegendEntries = 8;
// A data point is placed only where lines to it can still be drawn point by point: within a
// thousand chart widths of the chart.
constexpr double kReach = 1.0e7;

using Mask = std::array<uint8_t, 8>;
// Fill patterns 0..6.
constexpr std::array<Mask, 7> kPatterns{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x01},
    {0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x80},
    {0x28, 0x50, 0xA0, 0x41, 0x82, 0x05, 0x0A, 0x14},
    {0x14, 0x0A, 0x05, 0x82, 0x41, 0xA0, 0x50, 0x28},
}};
// The pattern that DRAW_BAR and DRAW_MARKER use as solid fill.
constexpr int32_t kSolidPattern = 2;

// NaN and infinities fail here as well.
bool reachable(double c) { return std::isfinite(c) && std::fabs(c) <= kReach; }

struct ChartPoint {
    double x = 0.0, y = 0.0;
    double error_low = 0.0, error_high = 0.0;  // chart y of value - error and value + error
};

// Values of the series of one call, read through their records.
class SeriesData {
public:
    // s is a 0-based position in recs and is passed to SERIES_VALUE_INDEX as series number s + 1.
    SeriesData(ChartData data, std::span<const SERIES_RECORD> recs) : data_(data), recs_(recs) {}
    std::size_t count() const { return recs_.size(); }
    const SERIES_RECORD& rec(std::size_t s) const { return recs_[s]; }
    // Value c of point p of series s (from 0, from 1, from 1), when DATA holds it.
    std::optional<double> value(std::size_t s, int32_t p, int32_t c) const {
        const int32_t index = SERIES_VALUE_INDEX(recs_[s], static_cast<int32_t>(s) + 1, p, c);
        // An index of -1, or one beyond DATA, gives nullopt; present() relies on this to check
        // values before drawing.
        if (index < 1 || static_cast<std::size_t>(index) > data_.size()) return std::nullopt;
        return static_cast<double>(data_[static_cast<std::size_t>(index) - 1]);
    }

private:
    ChartData data_;
    std::span<const SERIES_RECORD> recs_;
};

// Chart coordinates of values along a Cartesian axis; nullopt for a value that cannot be placed.
class AxisMap {
public:
    // The coordinate is origin + position(v) × length. For example, a position of 0.5 on the X map
    // gives 1300 + 0.5·7640 = 5120.
    AxisMap(const AxisScale& scale, double origin, double length) : scale_(scale), origin_(origin), length_(length) {}
    std::optional<double> operator()(double v) const {
        // A log scale cannot place values at or below 0.
        if (!std::isfinite(v) || (scale_.log && !(v > 0.0))) return std::nullopt;
        const double c = origin_ + scale_.position(v) * length_;
        if (!reachable(c)) return std::nullopt;
        return c;
    }

private:
    AxisScale scale_;
    double origin_, length_;
};
AxisMap x_map(const AxisScale& s) { return AxisMap(s, PLOT_LEFT, PLOT_WIDTH); }
// A negative length makes larger values rise from the bottom edge, because chart y grows downward.
AxisMap y_map(const AxisScale& s) { return AxisMap(s, PLOT_BOTTOM, -PLOT_HEIGHT); }

// Status of a failed check, or the chart points of every series.
struct Placed {
    int32_t status = CHART_OK;
    std::vector<std::vector<ChartPoint>> points;
};

// Joins consecutive points of each series. A series with line type 0, or with fewer than 2 points,
// draws no line.
void draw_lines(const SeriesData& series, const Placed& placed) {
    for (std::size_t s = 0; s < series.count(); ++s) {
        const SERIES_RECORD& r = series.rec(s);
        if (r.LINE_TYPE == 0) continue;
        win::SET_DRAW_COLOUR(r.LINE_COLOUR);
        const auto& pts = placed.points[s];
        for (std::size_t p = 1; p < pts.size(); ++p)
            DRAW_STYLED_LINE(r.LINE_TYPE, pts[p - 1].x, pts[p - 1].y, pts[p].x, pts[p].y);
    }
}

// An error bar is drawn before its marker, so the marker lies on top. The XY routine skips
// unmarked series, which also skips their error bars. The category routine passes marker type 0
// through to DRAW_MARKER, which draws no shape for it.
void draw_markers(const SeriesData& series, const Placed& placed, bool error_bars, bool skip_unmarked) {
    for (std::size_t s = 0; s < series.count(); ++s) {
        const SERIES_RECORD& r = series.rec(s);
        if (skip_unmarked && r.MARKER_TYPE == 0) continue;
        for (const ChartPoint& pt : placed.points[s]) {
            const auto x = static_cast<float>(pt.x), y = static_cast<float>(pt.y);
            if (error_bars)
                DRAW_ERROR_BAR(x, y, static_cast<float>(pt.error_low), static_cast<float>(pt.error_high),
                               r.ERROR_BAR_TYPE, r.ERROR_BAR_COLOUR);
            DRAW_MARKER(x, y, r.MARKER_TYPE, r.MARKER_COLOUR);
        }
    }
}

// One legend entry per series, numbered on from the entries of earlier calls.
int32_t draw_legend(CHART_RECORD& chart, const SeriesData& series, const PixelScale& scale) {
    // LEGEND_ENTRIES continues across calls. With SERIES_DECLARED 3, a first call of 2 series
    // draws entries 1 and 2. A second call of 2 series draws entry 3 and then returns
    // CHART_BAD_TYPE. The drawn entries stay, but the caller discards the advanced count.
    for (std::size_t s = 0; s < series.count(); ++s) {
        const SERIES_RECORD& r = series.rec(s);
        if (chart.LEGEND_ENTRIES >= chart.SERIES_DECLARED) return CHART_BAD_TYPE;
        const int32_t k = ++chart.LEGEND_ENTRIES;
        // The font is selected separately for each entry, so a series can use its own LEGEND_FONT.
        if (SELECT_CHART_FONT(r.LEGEND_FONT) <= 0) return CHART_NO_FONT;
        DRAW_LEGEND_ENTRY(scale.SX, scale.SY, k, chart.SERIES_DECLARED, r.LINE_TYPE, r.LINE_COLOUR, r.MARKER_TYPE,
                          r.MARKER_COLOUR, r.BAR_PATTERN, r.BAR_COLOUR, r.LEGEND_COLOUR, r.LEGEND_TEXT, chart.CHART_COLOUR);
    }
    return CHART_OK;
}

// Places the points of category series: the centre of category p at x value p - 0.5, value 1 on the
// Y axis, value 1 -/+ value 2 for error bars.
Placed place_categories(const SeriesData& series, int32_t categories, const AxisScale& y_scale, bool error_bars) {
    // Dereferencing the values is sound because present() has checked them. Any value that cannot
    // be placed ends the whole placement, before anything is drawn.
    Placed placed;
    const AxisMap y = y_map(y_scale);
    for (std::size_t s = 0; s < series.count(); ++s) {
        auto& pts = placed.points.emplace_back();
        const int32_t n = series.rec(s).POINT_COUNT;
        for (int32_t p = 1; p <= n; ++p) {
            ChartPoint pt;
            // With 4 categories, category 1 is centred at 1300 + 0.5/4·7640 = 2255.
            pt.x = PLOT_LEFT + (p - 0.5) / categories * PLOT_WIDTH;
            const auto v = series.value(s, p, 1);
            const auto at = y(*v);
            if (!at) return {CHART_BAD_RANGE, {}};
            pt.y = *at;
            if (error_bars) {
                const double e = *series.value(s, p, 2);
                // Both ends of an error bar must be placeable; on a log axis a value minus its
                // error at or below 0 refuses the drawing.
                const auto low = y(*v - e), high = y(*v + e);
                if (!low || !high) return {CHART_BAD_RANGE, {}};
                pt.error_low = *low;
                pt.error_high = *high;
            }
            pts.push_back(pt);
        }
    }
    return placed;
}

struct Bar {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    int32_t pattern = 0, colour = 0;
};

// The bars of every category, series by series within it, from the base line: the value 0 when
// the Y axis starts below it (the top of the plot area when the whole axis lies below 0), else the
// X axis line.
std::optional<std::vector<Bar>> place_bars(const SeriesData& series, int32_t categories, const AxisScale& y_scale,
                                           const AXIS_RECORD& y_axis) {
    const AxisMap y = y_map(y_scale);
    double base = PLOT_BOTTOM;
    // When 0 cannot be mapped, as on a log scale, the base falls back to the bottom edge.
    if (y_axis.AXIS_LOW < 0.0) base = y_axis.AXIS_HIGH < 0.0 ? PLOT_TOP : y(0.0).value_or(PLOT_BOTTOM);
    // Each category is split into count + 0.5 slots, and the quarter slot at each side stays
    // empty. With 3 series, bw = 1/3.5 ≈ 0.286, and the bars start at 0.071, 0.357 and 0.643 of
    // the category.
    const double bw = 1.0 / (static_cast<double>(series.count()) + 0.5);
    // With 3 series and 4 categories: 0.286·7640/4 - 16 ≈ 530 units.
    const double width = bw * PLOT_WIDTH / categories - kBarGap;
    std::vector<Bar> bars;
    for (int32_t p = 1; p <= categories; ++p) {
        for (std::size_t s = 0; s < series.count(); ++s) {
            const double xv = (p - 1) + bw / 4.0 + static_cast<double>(s) * bw;
            const auto top = y(*series.value(s, p, 1));
            if (!top) return std::nullopt;
            const SERIES_RECORD& r = series.rec(s);
            // The height is top - base, so it is negative for a bar rising above its base;
            // DRAW_BAR spans Y..Y+H in either direction.
            bars.push_back({PLOT_LEFT + xv / categories * PLOT_WIDTH, base, width, *top - base, r.BAR_PATTERN,
                            r.BAR_COLOUR});
        }
    }
    return bars;
}

bool values_per_point_fit(const SERIES_RECORD& r, int32_t low) {
    return r.POINT_COUNT >= 1 && r.VALUES_PER_POINT >= low && r.VALUES_PER_POINT <= 3;
}

// Every value the drawing reads is in DATA: values 1..`values` of points 1..`points` of series s.
bool present(const SeriesData& series, std::size_t s, int32_t points, int32_t values) {
    // Checks exactly the values the drawing will read, so the later dereferences of value() hold.
    for (int32_t p = 1; p <= points; ++p)
        for (int32_t c = 1; c <= values; ++c)
            if (!series.value(s, p, c)) return false;
    return true;
}

}  // namespace

LegendLayout legend_layout(int32_t N, float SY) {
    LegendLayout l;
    // At most 4 entries per row: N = 3 gives 1 row of 3, N = 5 gives 2 rows of 3, N = 8 gives 2
    // rows of 4. An N below 1 is laid out as 1.
    const int32_t n = std::max(N, 1);
    l.rows = (n - 1) / 4 + 1;
    l.columns = (n - 1) / l.rows + 1;
    l.width = LEGEND_CELL_WIDTH * l.columns;
    l.height = LEGEND_CELL_HEIGHT * l.rows;
    l.left = PLOT_LEFT + (PLOT_WIDTH - l.width) / 2.0;
    // The box sits 640 + 16·SY units below the plot area's bottom edge and is centred across its
    // width.
    l.top = PLOT_BOTTOM + 16.0 * static_cast<double>(SY) + 640.0;
    return l;
}

void SET_FILL_PATTERN(int32_t PATTERN) {
    // A pattern outside 0..6 leaves the current fill mask in place.
    if (PATTERN < 0 || PATTERN >= static_cast<int32_t>(kPatterns.size())) return;
    win::APPLY_FILL_MASK(kPatterns[static_cast<std::size_t>(PATTERN)]);
}

void DRAW_BAR(float X, float Y, float W, float H, int32_t PATTERN, int32_t COLOUR) {
    const double x1 = X, y1 = Y, x2 = static_cast<double>(X) + W, y2 = static_cast<double>(Y) + H;
    // A patterned bar is first filled solid in colour 0, so the gaps in its pattern show colour 0
    // rather than whatever lay beneath.
    if (PATTERN != kSolidPattern) {
        win::SET_DRAW_COLOUR(0);
        SET_FILL_PATTERN(kSolidPattern);
        win::DRAW_RECT(win::SHAPE_FILL, x1, y1, x2, y2);
    }
    win::SET_DRAW_COLOUR(COLOUR);
    SET_FILL_PATTERN(PATTERN);
    win::DRAW_RECT(win::SHAPE_FILL, x1, y1, x2, y2);
    win::DRAW_RECT(win::SHAPE_OUTLINE, x1, y1, x2, y2);
}

// Markers 1..4 are outlines and 7..10 are filled shapes; 5 and 6 are crosses of two lines. Any
// other number only sets the colour, line style and fill.
void DRAW_MARKER(float X, float Y, int32_t MARKER, int32_t COLOUR) {
    win::SET_DRAW_COLOUR(COLOUR);
    SET_LINE_STYLE(kSolid);
    SET_FILL_PATTERN(kSolidPattern);
    const double x = X, y = Y;
    constexpr double a = 45.248;
    const std::array<win::WXY, 4> square{{{x - 48, y - 48}, {x + 48, y - 48}, {x + 48, y + 48}, {x - 48, y + 48}}};
    const std::array<win::WXY, 3> triangle{{{x, y - 64}, {x + 64, y + 64}, {x - 64, y + 64}}};
    const std::array<win::WXY, 4> diamond{{{x, y + 64}, {x + 64, y}, {x, y - 64}, {x - 64, y}}};
    const std::array<win::WXY, 8> octagon{{{x, y + 64}, {x + a, y + a}, {x + 64, y}, {x + a, y - a},
                                           {x, y - 64}, {x - a, y - a}, {x - 64, y}, {x - a, y + a}}};
    switch (MARKER) {
    case 1: win::DRAW_POLYGON(win::SHAPE_OUTLINE, square); break;
    case 2: win::DRAW_POLYGON(win::SHAPE_OUTLINE, triangle); break;
    case 3: win::DRAW_POLYGON(win::SHAPE_OUTLINE, diamond); break;
    case 4: DRAW_STYLED_CIRCLE(x, y, 64.0, kSolid, win::SHAPE_OUTLINE); break;
    case 5:
        DRAW_STYLED_LINE(kSolid, x - 64, y, x + 64, y);
        DRAW_STYLED_LINE(kSolid, x, y - 64, x, y + 64);
        break;
    case 6:
        DRAW_STYLED_LINE(kSolid, x - 64, y + 64, x + 64, y - 64);
        DRAW_STYLED_LINE(kSolid, x + 64, y + 64, x - 64, y - 64);
        break;
    case 7: win::DRAW_POLYGON(win::SHAPE_FILL, square); break;
    case 8: win::DRAW_POLYGON(win::SHAPE_FILL, triangle); break;
    case 9: win::DRAW_POLYGON(win::SHAPE_FILL, diamond); break;
    case 10: win::DRAW_POLYGON(win::SHAPE_FILL, octagon); break;
    default: break;
    }
}

void DRAW_ERROR_BAR(float X, float Y, float Y1, float Y2, int32_t TYPE, int32_t COLOUR) {
    win::SET_DRAW_COLOUR(COLOUR);
    // The colour is set even when the type draws nothing.
    if (TYPE != 1 && TYPE != 2) return;
    const int32_t line = TYPE == 1 ? kSolid : kThick;
    const double x = X, y = Y, y1 = Y1, y2 = Y2;
    // Y1 and Y2 are the chart ys of the two error ends. Each end gets a stem from the point and a
    // cap across it.
    DRAW_STYLED_LINE(line, x, y, x, y2);
    DRAW_STYLED_LINE(line, x - kErrorCap, y2, x + kErrorCap, y2);
    DRAW_STYLED_LINE(line, x, y, x, y1);
    DRAW_STYLED_LINE(line, x - kErrorCap, y1, x + kErrorCap, y1);
}

void DRAW_LEGEND_ENTRY(float, float SY, int32_t K, int32_t N, int32_t LINE_TYPE, int32_t LINE_COLOUR,
                       int32_t MARKER, int32_t MARKER_COLOUR, int32_t BAR_PATTERN, int32_t BAR_COLOUR,
                       int32_t TEXT_COLOUR, std::string_view LEGEND_TEXT, int32_t BOX_COLOUR) {
    // The first parameter (SX) is not used.
    if (N > kMaxLegendEntries || K < 1 || K > N) return;
    const LegendLayout l = legend_layout(N, SY);
    // For entry K = 5 of N = 5 (3 columns): row 2, column 2.
    const int32_t row = (K - 1) / l.columns + 1, column = (K - 1) % l.columns + 1;
    win::SET_DRAW_COLOUR(BOX_COLOUR);
    // The whole box outline is drawn again with every entry.
    win::DRAW_RECT(win::SHAPE_OUTLINE, l.left, l.top, l.left + l.width, l.top + l.height);
    const double x = l.left + (column - 1) * LEGEND_CELL_WIDTH + 160.0;
    const double y = l.top + (row - 1) * LEGEND_CELL_HEIGHT + LEGEND_CELL_HEIGHT / 2.0;
    // The sample starts 160 units into the cell. A line sample is 240 long with the marker at its
    // middle; a bar sample is a square of 160 centred on the row.
    if (BAR_PATTERN == 0) {
        win::SET_DRAW_COLOUR(LINE_COLOUR);
        if (LINE_TYPE != 0) DRAW_STYLED_LINE(LINE_TYPE, x, y, x + 240.0, y);
        DRAW_MARKER(static_cast<float>(x + 120.0), static_cast<float>(y), MARKER, MARKER_COLOUR);
    } else {
        DRAW_BAR(static_cast<float>(x), static_cast<float>(y - 80.0), 160.0f, 160.0f, BAR_PATTERN, BAR_COLOUR);
    }
    win::SET_DRAW_COLOUR(TEXT_COLOUR);
    const double h = CHART_TEXT_HEIGHT();
    // The text starts 272 units right of the sample's start and is raised by half the text height
    // scaled by SY, so it sits on the row's centre line.
    win::MOVE_PEN_WC(x + 272.0, y - h / 2.0 * static_cast<double>(SY));
    win::DRAW_TEXT(core::first_chars(LEGEND_TEXT, kLegendTextChars));
}

int32_t DRAW_CATEGORY_SERIES(CHART_RECORD& CHART, TextArray LABELS, ChartData DATA, int32_t NSERIES,
                             std::span<const SERIES_RECORD> SERIES_RECS, const AXIS_RECORD& XAXIS,
                             const AXIS_RECORD& YAXIS) {
    if (NSERIES < 1 || SERIES_RECS.size() < static_cast<std::size_t>(NSERIES)) return CHART_BAD_COUNT;
    CHART_RECORD chart = CHART;
    // A frame must have been drawn first, because the series are drawn into the frame's plot area
    // and legend.
    if (chart.FRAMES_DRAWN < 1) return CHART_NO_FRAME;
    if (SELECT_CHART_FONT(chart.MAIN_TITLE_FONT) <= 0) return CHART_NO_FONT;

    const SeriesData series(DATA, SERIES_RECS.first(static_cast<std::size_t>(NSERIES)));
    const bool bars = chart.CHART_TYPE == CHART_BARS;
    const bool error_bars = chart.CHART_TYPE == CHART_LINES_ERROR_BARS;
    for (std::size_t s = 0; s < series.count(); ++s)
        if (!values_per_point_fit(series.rec(s), 1)) return CHART_BAD_SERIES;
    // The category count comes from the first series. Bars read that many points from every
    // series; lines read each series' own count.
    const int32_t categories = series.rec(0).POINT_COUNT;
    for (std::size_t s = 0; s < series.count(); ++s) {
        const int32_t points = bars ? categories : series.rec(s).POINT_COUNT;
        if (!present(series, s, points, error_bars ? 2 : 1)) return CHART_BAD_SERIES;
    }
    if (LABELS.size() < static_cast<std::size_t>(categories)) return CHART_BAD_SERIES;

    // The X axis must be exactly as AXIS_PRESET makes it for categories: 12 points need 0..12,
    // linear, with increment 1.
    if (XAXIS.AXIS_FUNC != AXIS_LINEAR || XAXIS.AXIS_LOW != 0.0 || XAXIS.AXIS_HIGH != categories ||
        XAXIS.TICK_INCREMENT != 1.0)
        return CHART_BAD_AXIS;
    const auto y_scale = axis_scale(YAXIS);
    if (!y_scale) return CHART_BAD_AXIS;

    const PixelScale scale = pixel_scale(chart);
    if (bars) {
        const auto placed = place_bars(series, categories, *y_scale, YAXIS);
        if (!placed) return CHART_BAD_RANGE;
        for (const Bar& b : *placed)
            DRAW_BAR(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w), static_cast<float>(b.h),
                     b.pattern, b.colour);
    } else {
        const Placed placed = place_categories(series, categories, *y_scale, error_bars);
        if (placed.status != CHART_OK) return placed.status;
        draw_lines(series, placed);
        draw_markers(series, placed, error_bars, false);
    }

    if (SELECT_CHART_FONT(XAXIS.TICK_LABEL_FONT) <= 0) return CHART_NO_FONT;
    win::SET_DRAW_COLOUR(XAXIS.AXIS_COLOUR);
    // Labels go above the plot area for a top X axis and below it otherwise, each centred on its
    // category.
    const double label_y =
        XAXIS.AXIS_POSITION == POSITION_TOP ? PLOT_TOP - kCategoryLabelGap : PLOT_BOTTOM + kCategoryLabelGap;
    for (int32_t p = 1; p <= categories; ++p) {
        const double x = PLOT_LEFT + (p - 0.5) / categories * PLOT_WIDTH;
        DRAW_CENTRED_TEXT(scale.SX, scale.SY, x, x, label_y, label_y, LABELS[static_cast<std::size_t>(p - 1)]);
    }

    // A legend failure leaves the series drawn but CHART unchanged.
    const int32_t status = draw_legend(chart, series, scale);
    if (status != CHART_OK) return status;
    CHART = chart;
    return CHART_OK;
}

int32_t DRAW_CATEGORY_SERIES_ONE(CHART_RECORD& CHART, TextArray LABELS, ChartData DATA,
                                 const SERIES_RECORD& SERIES_REC, const AXIS_RECORD& XAXIS, const AXIS_RECORD& YAXIS) {
    const std::array<SERIES_RECORD, 1> copy{SERIES_REC};
    return DRAW_CATEGORY_SERIES(CHART, LABELS, DATA, 1, copy, XAXIS, YAXIS);
}

int32_t DRAW_XY_SERIES(CHART_RECORD& CHART, ChartData DATA, int32_t NSERIES, std::span<const SERIES_RECORD> SERIES_RECS,
                       const AXIS_RECORD& XAXIS, const AXIS_RECORD& YAXIS) {
    CHART_RECORD chart = CHART;
    if (chart.FRAMES_DRAWN < 1) return CHART_NO_FRAME;
    if (SELECT_CHART_FONT(chart.MAIN_TITLE_FONT) <= 0) return CHART_NO_FONT;
    // With no series there is nothing to draw; unlike the category routine, this is not an error.
    if (NSERIES < 1) return CHART_OK;
    if (SERIES_RECS.size() < static_cast<std::size_t>(NSERIES)) return CHART_BAD_COUNT;

    const SeriesData series(DATA, SERIES_RECS.first(static_cast<std::size_t>(NSERIES)));
    const bool polar = chart.CHART_TYPE == CHART_POLAR;
    const bool error_bars = chart.CHART_TYPE == CHART_LINES_ERROR_BARS || chart.CHART_TYPE == CHART_XY_ERROR_BARS;
    for (std::size_t s = 0; s < series.count(); ++s) {
        const SERIES_RECORD& r = series.rec(s);
        if (!values_per_point_fit(r, 2)) return CHART_BAD_SERIES;
        // The error value is needed only where an error bar will be drawn, that is on marked
        // series of an error-bar chart.
        if (!present(series, s, r.POINT_COUNT, error_bars && r.MARKER_TYPE != 0 ? 3 : 2)) return CHART_BAD_SERIES;
    }

    // The polar frame places its ticks linearly from each axis's low end; the points follow it.
    AXIS_RECORD x_axis = XAXIS, y_axis = YAXIS;
    // The Theta axis position must be 1..4 because it selects the direction of angle zero.
    if (polar) {
        x_axis.AXIS_FUNC = y_axis.AXIS_FUNC = AXIS_LINEAR;
        if (YAXIS.AXIS_POSITION < POSITION_BOTTOM || YAXIS.AXIS_POSITION > POSITION_RIGHT) return CHART_BAD_AXIS;
    }
    const auto x_scale = axis_scale(x_axis), y_scale = axis_scale(y_axis);
    if (!x_scale || !y_scale) return CHART_BAD_AXIS;

    Placed placed;
    const AxisMap xm = x_map(*x_scale), ym = y_map(*y_scale);
    for (std::size_t s = 0; s < series.count(); ++s) {
        const SERIES_RECORD& r = series.rec(s);
        auto& pts = placed.points.emplace_back();
        for (int32_t p = 1; p <= r.POINT_COUNT; ++p) {
            const double x = *series.value(s, p, 1), y = *series.value(s, p, 2);
            ChartPoint pt;
            if (polar) {
                // The radius is the R position times 2560. The angle adds the Theta position's
                // fraction of a full turn to the zero direction, and it is negated for
                // counterclockwise charts, since screen y grows downward. Example: zero at the
                // right and position 0.25 give -π/2, a point straight above the centre.
                const double radius = x_scale->position(x) * POLAR_RADIUS;
                double angle = theta_angle_zero(YAXIS.AXIS_POSITION) + y_scale->position(y) * 2.0 * std::numbers::pi;
                if (!YAXIS.THETA_CLOCKWISE) angle = -angle;
                pt.x = POLAR_CENTRE_X + radius * std::cos(angle);
                pt.y = POLAR_CENTRE_Y + radius * std::sin(angle);
                // Polar points get no error bars.
                if (!std::isfinite(x) || !std::isfinite(y) || !reachable(pt.x) || !reachable(pt.y)) return CHART_BAD_RANGE;
            } else {
                const auto cx = xm(x), cy = ym(y);
                if (!cx || !cy) return CHART_BAD_RANGE;
                pt.x = *cx;
                pt.y = *cy;
                if (error_bars && r.MARKER_TYPE != 0) {
                    const double e = *series.value(s, p, 3);
                    const auto low = ym(y - e), high = ym(y + e);
                    if (!low || !high) return CHART_BAD_RANGE;
                    pt.error_low = *low;
                    pt.error_high = *high;
                }
            }
            pts.push_back(pt);
        }
    }

    // Lines and markers are drawn only after every point is placed, so a refused value draws
    // nothing.
    draw_lines(series, placed);
    draw_markers(series, placed, error_bars, true);
    const int32_t status = draw_legend(chart, series, pixel_scale(chart));
    if (status != CHART_OK) return status;
    CHART = chart;
    return CHART_OK;
}

int32_t DRAW_XY_SERIES_ONE(CHART_RECORD& CHART, ChartData DATA, const SERIES_RECORD& SERIES_REC,
                           const AXIS_RECORD& XAXIS, const AXIS_RECORD& YAXIS) {
    const std::array<SERIES_RECORD, 1> copy{SERIES_REC};
    return DRAW_XY_SERIES(CHART, DATA, 1, copy, XAXIS, YAXIS);
}

}  // namespace charting

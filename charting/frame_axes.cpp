/*
 * Draws a chart's frame and axes into the active window. DRAW_CHART_FRAME prepares the window,
 * draws the border with notched corners and the two titles, then hands the first NAXES axis
 * records to AxesDrawer, which takes the polar or the cartesian path by chart type. Each axis gets
 * a TickPlan from plan_ticks. walk_ticks turns a plan into ticks, and draw_ticks adds the grid,
 * ticks and labels for the X, Y and R axes; the theta axis walks its angles itself. The drawing
 * colour is state shared through the window layer, so each step sets the colour it needs and puts
 * back the minor-tick colour after a grid line or a major tick.
 */
#include "charting/frame_axes.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "charting/axis_scale.h"
#include "charting/chart_window.h"
#include "platform/core/fixed_text.h"
#include "platform/core/formats.h"
#include "platform/core/window_ops.h"

namespace charting {
namespace {

// Radius of the corner arcs in chart units; also part of the subtitle's offset.
constexpr double kCorner = 128.0;
// Centre line of the main title, in chart units from the top.
constexpr double kMainTitleY = 192.0;
constexpr double kXLabelGap = 144.0;     // X tick label centre beyond the tick's outer end
constexpr double kYLabelGap = 64.0;      // Y tick label edge beyond the tick's outer end
constexpr double kXTitleGap = 288.0;     // X axis title centre beyond the last label line
constexpr double kYTitleGap = 704.0;     // Y axis title centre beyond the last label edge
// Title gap used instead of kYTitleGap when the tick labels are drawn vertically.
constexpr double kYTitleGapVertical = 352.0;
// Threshold below which snapped treats a cosine or sine as exactly 0, or as exactly ±1.
constexpr double kSnap = 2.220446049250313e-16;
// Line type 1, which SET_LINE_STYLE draws solid and thin.
constexpr int32_t kSolid = 1;

// How the ticks of one axis run: NDIV ticks per labelled interval, n + 1 ticks from the low end.
struct TickPlan {
    AxisScale scale;
    // Ticks per labelled interval; the major tick opens each interval.
    int64_t ndiv = 1;
    // On a logarithmic axis, only the first interval's step; walk_ticks works out each later step
    // itself.
    double step = 0.0;  // the first step
    // The ticks run from index 0 to n, so an axis has n + 1 of them.
    int64_t n = 0;      // tick intervals
};

// The plan of an axis, or nullopt when it cannot be drawn. `linear` ignores AXIS_FUNC (polar axes),
// `ndiv_one` takes one division per interval (the X or R axis of a category chart).
std::optional<TickPlan> plan_ticks(const AXIS_RECORD& a, bool linear, bool ndiv_one) {
    // Rejects a bad increment or division count before anything divides by it; the negated
    // comparison also turns away NaN.
    if (!std::isfinite(a.TICK_INCREMENT) || !(a.TICK_INCREMENT > 0.0) || a.MINOR_DIVISIONS < 1) return std::nullopt;
    // A local copy, so that forcing a linear scale leaves the caller's record untouched.
    AXIS_RECORD axis = a;
    if (linear) axis.AXIS_FUNC = AXIS_LINEAR;
    const auto scale = axis_scale(axis);
    if (!scale) return std::nullopt;
    TickPlan p;
    p.scale = *scale;
    double count = 0.0;
    if (scale->log) {
        p.ndiv = axis.MINOR_DIVISIONS;
        // The first interval runs from low to low × base. With low 10, base 10 and 9 divisions the
        // step is (100 − 10) / 9 = 10, giving ticks 10, 20, …, 90.
        p.step = (scale->low * scale->base - scale->low) / static_cast<double>(p.ndiv);
        // from and to are exponents (walk_ticks raises base to from + k), so with from 1, to 3 and
        // 9 divisions there are trunc(2 × 9) = 18 intervals.
        count = std::trunc((scale->to - scale->from) * static_cast<double>(p.ndiv));
    } else {
        p.ndiv = ndiv_one ? 1 : axis.MINOR_DIVISIONS;
        p.step = axis.TICK_INCREMENT / static_cast<double>(p.ndiv);
        // Rounding absorbs floating error in the quotient. For example, low 0, high 100, increment
        // 20 and 4 divisions give step 5 and 20 intervals, with majors at ticks 0, 4, …, 20.
        count = round_half_away((scale->high - scale->low) / p.step);
    }
    // Refuses a non-finite count, more than MAX_AXIS_TICKS intervals, or a step that is not
    // positive.
    if (!std::isfinite(count) || count > MAX_AXIS_TICKS || !(p.step > 0.0)) return std::nullopt;
    p.n = static_cast<int64_t>(count);
    return p;
}

struct Tick {
    int64_t index = 0;
    double value = 0.0;
    // Taken from the scale's position, so it follows a logarithmic scale as well as a linear one.
    double position = 0.0;  // 0..1 along the axis
    bool major = false;
};

// Walks ticks 0..n: every NDIV-th tick from the first is major; a logarithmic axis starts each
// labelled interval at the next power of its base, a linear one adds the step.
template <class F>
void walk_ticks(const TickPlan& plan, F&& each) {
    // The linear value builds up step by step from low; see the log branch below for the reset.
    double v = plan.scale.low, step = plan.step;
    int64_t counter = 0, intervals = 0;
    for (int64_t i = 0; i <= plan.n; ++i) {
        // counter is 0 at ticks 0, ndiv, 2·ndiv, and so on, and those ticks are the major ones.
        each(Tick{i, v, plan.scale.position(v), counter == 0});
        if (++counter == plan.ndiv) {
            counter = 0;
            ++intervals;
            if (plan.scale.log) {
                // The value is taken afresh as a power of the base, so no error carries over. In
                // the example above, after tick 8 (value 90) v becomes 10^2 = 100, and tick 9 is
                // major.
                v = std::pow(plan.scale.base, plan.scale.from + static_cast<double>(intervals));
                // The step of the new interval; for 100..1000 with 9 divisions this is 100.
                step = (v * plan.scale.base - v) / static_cast<double>(plan.ndiv);
                // Skips the addition: v already holds the next tick's value.
                continue;
            }
        }
        v += step;
    }
}

bool grid_at(const Tick& t, int64_t last, int32_t grid_style) {
    // Minor ticks get a grid line only in styles 2 and 5.
    if (!t.major) return grid_style == 2 || grid_style == 5;
    // Major ticks get one in any style but 0 and 3, except the first and last tick, which lie on
    // the ends of the axis.
    return t.index != 0 && t.index != last && grid_style != 0 && grid_style != 3;
}

// A tick across a horizontal axis line at y0; dir 1 for the top axis (the plot area below), -1 for
// the bottom one. Style 1 inside, 2 outside, 3 crossing.
void horizontal_axis_tick(double x, double y0, double dir, double length, int32_t style) {
    switch (style) {
    // Chart y grows downward, so on the top axis (dir 1) y0 + length points down into the plot
    // area. On the bottom axis (dir −1) it points up.
    case 1: DRAW_STYLED_LINE(kSolid, x, y0 + dir * length, x, y0); break;
    case 2: DRAW_STYLED_LINE(kSolid, x, y0 - dir * length, x, y0); break;
    case 3: DRAW_STYLED_LINE(kSolid, x, y0 + dir * length, x, y0 - dir * length); break;
    default: break;
    }
}
// The line of the labels beyond such a tick (style 0 places them as style 1).
double label_line(double y0, double dir, double length, int32_t style) {
    // Styles 2 and 3 put part of the tick outside the axis, so the labels move out by the tick's
    // length as well. On the bottom axis with style 2, labels sit at PLOT_BOTTOM + length + 144.
    return style == 2 || style == 3 ? y0 - dir * (length + kXLabelGap) : y0 - dir * kXLabelGap;
}

// A tick across a vertical axis line at x0; h 1 for the left axis (the plot area to the right), -1
// for the right one.
void vertical_axis_tick(double y, double x0, double h, double length, int32_t style) {
    switch (style) {
    case 1: DRAW_STYLED_LINE(kSolid, x0, y, x0 + h * length, y); break;
    case 2: DRAW_STYLED_LINE(kSolid, x0, y, x0 - h * length, y); break;
    case 3: DRAW_STYLED_LINE(kSolid, x0 - h * length, y, x0 + h * length, y); break;
    default: break;
    }
}
double label_edge(double x0, double h, double length, int32_t style) {
    // Same rule as label_line, across a vertical axis, with the smaller gap of 64.
    return style == 2 || style == 3 ? x0 - h * (length + kYLabelGap) : x0 - h * kYLabelGap;
}

double tick_length(const Tick& t) { return t.major ? MAJOR_TICK_LENGTH : MINOR_TICK_LENGTH; }

// The colour an axis's ticks start in and its tick-label font; false when the font is not selected.
bool start_axis(const AXIS_RECORD& a, int32_t colour) {
    // The colour is set before the font is tried, so it is in place even when the caller gives up
    // on a false result.
    win::SET_DRAW_COLOUR(colour);
    return SELECT_CHART_FONT(a.TICK_LABEL_FONT) >= 0;
}

// The ticks of one axis in their colours: the grid at the ticks that take it (in GRID_COLOUR), each
// tick (minor ones in MINOR_TICK_COLOUR, major ones in MAJOR_TICK_COLOUR) and each major tick's
// label. `tick` draws a tick of the given length and returns where its label goes (the label line
// or edge); `label` draws the label there. Returns the label place of the last tick.
template <class Grid, class TickAt, class Label>
double draw_ticks(const AXIS_RECORD& a, const TickPlan& p, Grid&& grid, TickAt&& tick, Label&& label) {
    // Stays 0 when the plan yields no tick.
    double place = 0.0;
    walk_ticks(p, [&](const Tick& t) {
        if (grid_at(t, p.n, a.GRID_STYLE)) {
            win::SET_DRAW_COLOUR(a.GRID_COLOUR);
            grid(t);
            // Restores the colour that holds between ticks; start_axis sets it first.
            win::SET_DRAW_COLOUR(a.MINOR_TICK_COLOUR);
        }
        if (t.major) win::SET_DRAW_COLOUR(a.MAJOR_TICK_COLOUR);
        // The returned place comes from this tick's own length. The title therefore follows the
        // last tick, whether major or minor.
        place = tick(t, tick_length(t));
        if (t.major) {
            label(t, place);
            win::SET_DRAW_COLOUR(a.MINOR_TICK_COLOUR);
        }
    });
    return place;
}

int64_t add_clamped(int64_t a, int64_t b) {
    // Caps the sum at the int32_t maximum, so the narrowing casts in DRAW_CHART_FRAME stay in
    // range.
    return std::min<int64_t>(a + b, std::numeric_limits<int32_t>::max());
}

void draw_frame(const CHART_RECORD& chart) {
    const double w = CHART_WIDTH, h = CHART_HEIGHT, c = kCorner;
    win::SET_DRAW_COLOUR(chart.CHART_COLOUR);
    // Solid mask, so the border ignores any line style left from earlier drawing.
    win::APPLY_LINE_MASK(0xFFFF);
    win::DRAW_RECT(win::SHAPE_OUTLINE, 0.0, 0.0, w, h);
    win::SET_DRAW_COLOUR(chart.BACKGROUND_COLOUR);
    // Redraws the outlines of the four corner squares in the background colour. This erases the
    // border where it runs within kCorner of each corner.
    win::DRAW_RECT(win::SHAPE_OUTLINE, 0.0, 0.0, c, c);
    win::DRAW_RECT(win::SHAPE_OUTLINE, w, 0.0, w - c, c);
    win::DRAW_RECT(win::SHAPE_OUTLINE, w, h, w - c, h - c);
    win::DRAW_RECT(win::SHAPE_OUTLINE, 0.0, h, c, h - c);
    win::SET_DRAW_COLOUR(chart.CHART_COLOUR);
    // Circles of radius kCorner centred on each corner, whose arcs join the shortened edges.
    win::DRAW_ELLIPSE(win::SHAPE_OUTLINE, -c, -c, c, c);
    win::DRAW_ELLIPSE(win::SHAPE_OUTLINE, w + c, -c, w - c, c);
    win::DRAW_ELLIPSE(win::SHAPE_OUTLINE, w + c, h + c, w - c, h - c);
    win::DRAW_ELLIPSE(win::SHAPE_OUTLINE, -c, h + c, c, h - c);
}

// Draws the axes of one chart from its axis records; the pixel scale is computed once and used for
// all text placement.
class AxesDrawer {
public:
    AxesDrawer(const CHART_RECORD& chart, std::span<const AXIS_RECORD> axes)
        : category_(is_category_chart(chart.CHART_TYPE)), axes_(axes), scale_(pixel_scale(chart)) {}

    int32_t cartesian();
    int32_t polar();

private:
    // Linear search; there are at most four records once cartesian has accepted them.
    bool has_position(int32_t position) const {
        for (const auto& a : axes_)
            if (a.AXIS_POSITION == position) return true;
        return false;
    }
    void plot_box();
    void zero_line(const AXIS_RECORD& a, const TickPlan& p);
    int32_t category_x_axis(const AXIS_RECORD& a, const TickPlan& p);
    int32_t x_axis(const AXIS_RECORD& a, const TickPlan& p);
    int32_t y_axis(const AXIS_RECORD& a, const TickPlan& p);
    int32_t r_axis(const AXIS_RECORD& a, const TickPlan& p);
    int32_t theta_axis(const AXIS_RECORD& a, const TickPlan& p);
    void centred(double xa, double xb, double ya, double yb, std::string_view text) const {
        DRAW_CENTRED_TEXT(scale_.SX, scale_.SY, xa, xb, ya, yb, text);
    }
    void x_title(const AXIS_RECORD& a, double xa, double xb, double y) const {
        SELECT_CHART_FONT(a.AXIS_TITLE_FONT);
        win::SET_DRAW_COLOUR(a.AXIS_TITLE_COLOUR);
        centred(xa, xb, y, y, a.AXIS_TITLE);
    }

    bool category_;  // a bar or line chart over labelled categories
    std::span<const AXIS_RECORD> axes_;
    PixelScale scale_;
};

// Every axis is checked and planned before anything is drawn, so a bad record returns before the
// plot box. The frame and titles are already drawn by then.
int32_t AxesDrawer::cartesian() {
    const auto count = axes_.size();
    if (count < 2 || count > 4) return CHART_BAD_AXIS;
    const bool category = category_;
    std::vector<TickPlan> plans;
    // Indexed by the position value itself; a second axis at a taken position is refused.
    std::array<bool, 5> taken{};
    for (const auto& a : axes_) {
        const int32_t pos = a.AXIS_POSITION;
        // The range check comes first, so taken is never indexed out of range.
        if (pos < POSITION_BOTTOM || pos > POSITION_RIGHT || taken[static_cast<std::size_t>(pos)]) return CHART_BAD_AXIS;
        taken[static_cast<std::size_t>(pos)] = true;
        if (a.AXIS_TYPE == AXIS_X && pos != POSITION_BOTTOM && pos != POSITION_TOP) return CHART_BAD_AXIS;
        if (a.AXIS_TYPE == AXIS_Y && pos != POSITION_LEFT && pos != POSITION_RIGHT) return CHART_BAD_AXIS;
        const bool x_kind = a.AXIS_TYPE == AXIS_X || a.AXIS_TYPE == AXIS_R;
        // In a category chart, X and R axes take one division per interval, so every tick is a
        // category tick.
        const auto plan = plan_ticks(a, false, category && x_kind);
        if (!plan) return CHART_BAD_AXIS;
        plans.push_back(*plan);
    }
    plot_box();
    for (std::size_t i = 0; i < count; ++i) {
        const AXIS_RECORD& a = axes_[i];
        // The zero line goes in before the ticks, so the ticks and labels are drawn over it.
        zero_line(a, plans[i]);
        int32_t status = CHART_OK;
        // Any type other than X, not only Y, is drawn as a Y axis. The first failure returns, and
        // earlier axes stay drawn.
        if (a.AXIS_TYPE == AXIS_X) status = category ? category_x_axis(a, plans[i]) : x_axis(a, plans[i]);
        else status = y_axis(a, plans[i]);
        if (status != CHART_OK) return status;
    }
    return CHART_OK;
}

void AxesDrawer::plot_box() {
    const auto bottom = [] { DRAW_STYLED_LINE(kSolid, PLOT_LEFT, PLOT_BOTTOM, PLOT_RIGHT, PLOT_BOTTOM); };
    const auto top = [] { DRAW_STYLED_LINE(kSolid, PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_TOP); };
    const auto left = [] { DRAW_STYLED_LINE(kSolid, PLOT_LEFT, PLOT_BOTTOM, PLOT_LEFT, PLOT_TOP); };
    const auto right = [] { DRAW_STYLED_LINE(kSolid, PLOT_RIGHT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM); };
    // Each axis draws its own side in its AXIS_COLOUR, and also the opposite side when no axis
    // claims it. A bottom axis with a left axis thus yields all four sides.
    for (const auto& a : axes_) {
        win::SET_DRAW_COLOUR(a.AXIS_COLOUR);
        switch (a.AXIS_POSITION) {
        case POSITION_BOTTOM:
            bottom();
            if (!has_position(POSITION_TOP)) top();
            break;
        case POSITION_TOP:
            top();
            if (!has_position(POSITION_BOTTOM)) bottom();
            break;
        case POSITION_LEFT:
            left();
            if (!has_position(POSITION_RIGHT)) right();
            break;
        // Reached only for POSITION_RIGHT, since cartesian has already checked the range.
        default:
            right();
            if (!has_position(POSITION_LEFT)) left();
            break;
        }
    }
}

void AxesDrawer::zero_line(const AXIS_RECORD& a, const TickPlan& p) {
    const int32_t g = a.GRID_STYLE;
    // Only grid styles 3, 4 and 5 draw a line at value 0.
    if (g != 3 && g != 4 && g != 5) return;
    const double lo = p.scale.low, hi = p.scale.high;
    // Only where 0 lies within the axis's range, so that the line stays in the plot area.
    if (!(lo <= 0.0 && hi >= 0.0)) return;
    if (a.AXIS_TYPE != AXIS_X && a.AXIS_TYPE != AXIS_Y) return;
    win::SET_DRAW_COLOUR(a.MAJOR_TICK_COLOUR);
    if (a.AXIS_TYPE == AXIS_X) {
        // Linear interpolation of 0 between lo and hi. With lo −50 and hi 150 the line lies a
        // quarter of PLOT_WIDTH from the left.
        const double x = PLOT_LEFT - lo / (hi - lo) * PLOT_WIDTH;
        DRAW_STYLED_LINE(a.GRID_LINE_TYPE, x, PLOT_TOP, x, PLOT_BOTTOM);
    } else {
        // Measured upward from the bottom: lo / (hi − lo) is negative or zero here, so y ends at
        // or above PLOT_BOTTOM.
        const double y = PLOT_BOTTOM + lo / (hi - lo) * PLOT_HEIGHT;
        DRAW_STYLED_LINE(a.GRID_LINE_TYPE, PLOT_LEFT, y, PLOT_RIGHT, y);
    }
}

int32_t AxesDrawer::category_x_axis(const AXIS_RECORD& a, const TickPlan& p) {
    // Starts in the major colour, because every category tick is drawn at major length.
    if (!start_axis(a, a.MAJOR_TICK_COLOUR)) return CHART_NO_FONT;
    const bool top = a.AXIS_POSITION == POSITION_TOP;
    const double y0 = top ? PLOT_TOP : PLOT_BOTTOM, dir = top ? 1.0 : -1.0;
    const double span = p.scale.high - p.scale.low;
    for (int64_t i = 0; i < p.n; ++i) {
        // Ticks sit at the middles of the categories. With low 0, high 5 and step 1 they fall at
        // 0.1, 0.3, …, 0.9 of the width, one fewer than a plan's n + 1 ticks.
        const double x = PLOT_LEFT + (static_cast<double>(i) + 0.5) * p.step / span * PLOT_WIDTH;
        // Every category gets a grid line unless the style is 0 or 3; a tick in the middle never
        // falls on an edge.
        if (a.GRID_STYLE != 0 && a.GRID_STYLE != 3) {
            win::SET_DRAW_COLOUR(a.GRID_COLOUR);
            DRAW_STYLED_LINE(a.GRID_LINE_TYPE, x, PLOT_TOP, x, PLOT_BOTTOM);
            win::SET_DRAW_COLOUR(a.MAJOR_TICK_COLOUR);
        }
        horizontal_axis_tick(x, y0, dir, MAJOR_TICK_LENGTH, a.TICK_STYLE);
    }
    // The category labels (drawn with the series) take the label line; the title goes beyond it.
    const double title_line = y0 - dir * (MAJOR_TICK_LENGTH + kXLabelGap);
    x_title(a, PLOT_LEFT, PLOT_RIGHT, title_line - dir * kXTitleGap);
    return CHART_OK;
}

int32_t AxesDrawer::x_axis(const AXIS_RECORD& a, const TickPlan& p) {
    if (!start_axis(a, a.MINOR_TICK_COLOUR)) return CHART_NO_FONT;
    const bool top = a.AXIS_POSITION == POSITION_TOP;
    const double y0 = top ? PLOT_TOP : PLOT_BOTTOM, dir = top ? 1.0 : -1.0;
    // The plan's positions are fractions of the axis, scaled across the plot width.
    const auto x = [&](const Tick& t) { return PLOT_LEFT + t.position * PLOT_WIDTH; };
    const double line = draw_ticks(
        a, p, [&](const Tick& t) { DRAW_STYLED_LINE(a.GRID_LINE_TYPE, x(t), PLOT_TOP, x(t), PLOT_BOTTOM); },
        [&](const Tick& t, double length) {
            horizontal_axis_tick(x(t), y0, dir, length, a.TICK_STYLE);
            return label_line(y0, dir, length, a.TICK_STYLE);
        },
        [&](const Tick& t, double at) { centred(x(t), x(t), at, at, tick_label(t.value, a.TICK_DECIMALS)); });
    // The title is kXTitleGap past the label line of the last tick.
    x_title(a, PLOT_LEFT, PLOT_RIGHT, line - dir * kXTitleGap);
    return CHART_OK;
}

int32_t AxesDrawer::y_axis(const AXIS_RECORD& a, const TickPlan& p) {
    if (!start_axis(a, a.MINOR_TICK_COLOUR)) return CHART_NO_FONT;
    const bool left = a.AXIS_POSITION == POSITION_LEFT;
    const double x0 = left ? PLOT_LEFT : PLOT_RIGHT, h = left ? 1.0 : -1.0;
    // Fractions count upward from the bottom, because chart y grows downward.
    const auto y = [&](const Tick& t) { return PLOT_BOTTOM - t.position * PLOT_HEIGHT; };
    const double edge = draw_ticks(
        a, p, [&](const Tick& t) { DRAW_STYLED_LINE(a.GRID_LINE_TYPE, PLOT_LEFT, y(t), PLOT_RIGHT, y(t)); },
        [&](const Tick& t, double length) {
            vertical_axis_tick(y(t), x0, h, length, a.TICK_STYLE);
            return label_edge(x0, h, length, a.TICK_STYLE);
        },
        [&](const Tick& t, double at) {
            // Right-aligned on the left axis, ending at the edge; left-aligned on the right axis.
            const std::string label = tick_label(t.value, a.TICK_DECIMALS);
            if (a.VERTICAL_TICK_LABELS) DRAW_VERTICAL_SIDE_TEXT(scale_.SX, scale_.SY, at, left, y(t), y(t), label);
            else DRAW_SIDE_TEXT(scale_.SX, scale_.SY, at, left, y(t), y(t), label);
        });
    SELECT_CHART_FONT(a.AXIS_TITLE_FONT);
    win::SET_DRAW_COLOUR(a.AXIS_TITLE_COLOUR);
    // On the left axis (h = 1) the title centre is 704 units left of the labels' outer edge, or
    // 352 with vertical labels.
    const double x = edge - h * (a.VERTICAL_TICK_LABELS ? kYTitleGapVertical : kYTitleGap);
    DRAW_VERTICAL_TEXT(scale_.SX, scale_.SY, x, x, PLOT_TOP, PLOT_BOTTOM, a.AXIS_TITLE);
    return CHART_OK;
}

int32_t AxesDrawer::polar() {
    // A polar chart takes exactly one R and one THETA axis, in either order.
    if (axes_.size() != 2) return CHART_BAD_AXIS;
    const bool r_first = axes_[0].AXIS_TYPE == AXIS_R && axes_[1].AXIS_TYPE == AXIS_THETA;
    const bool theta_first = axes_[0].AXIS_TYPE == AXIS_THETA && axes_[1].AXIS_TYPE == AXIS_R;
    if (!r_first && !theta_first) return CHART_BAD_AXIS;
    const AXIS_RECORD& r = axes_[r_first ? 0 : 1];
    const AXIS_RECORD& theta = axes_[r_first ? 1 : 0];
    for (const AXIS_RECORD* a : {&r, &theta}) {
        // Grid styles 3 and 5 are refused for both axes.
        if (a->GRID_STYLE == 3 || a->GRID_STYLE == 5) return CHART_BAD_AXIS;
        // Checked before theta_angle_zero indexes its table by the position.
        if (a->AXIS_POSITION < POSITION_BOTTOM || a->AXIS_POSITION > POSITION_RIGHT) return CHART_BAD_AXIS;
    }
    // Forced linear, and a category chart makes no difference here.
    const auto r_plan = plan_ticks(r, true, false), theta_plan = plan_ticks(theta, true, false);
    if (!r_plan || !theta_plan) return CHART_BAD_AXIS;

    win::SET_DRAW_COLOUR(r.AXIS_COLOUR);
    DRAW_STYLED_LINE(kSolid, POLAR_CENTRE_X - POLAR_RADIUS, POLAR_CENTRE_Y, POLAR_CENTRE_X + POLAR_RADIUS, POLAR_CENTRE_Y);
    DRAW_STYLED_LINE(kSolid, POLAR_CENTRE_X, POLAR_CENTRE_Y - POLAR_RADIUS, POLAR_CENTRE_X, POLAR_CENTRE_Y + POLAR_RADIUS);
    win::SET_DRAW_COLOUR(theta.AXIS_COLOUR);
    DRAW_STYLED_CIRCLE(POLAR_CENTRE_X, POLAR_CENTRE_Y, POLAR_RADIUS, kSolid, win::SHAPE_OUTLINE);
    // Theta is drawn only once the R axis has succeeded.
    const int32_t status = r_axis(r, *r_plan);
    if (status != CHART_OK) return status;
    return theta_axis(theta, *theta_plan);
}

int32_t AxesDrawer::r_axis(const AXIS_RECORD& a, const TickPlan& p) {
    if (!start_axis(a, a.MINOR_TICK_COLOUR)) return CHART_NO_FONT;
    // Only a top position puts the labels above the horizontal diameter; every other position puts
    // them below.
    const double dir = a.AXIS_POSITION == POSITION_TOP ? 1.0 : -1.0;
    const double cx = POLAR_CENTRE_X, cy = POLAR_CENTRE_Y;
    const auto r = [](const Tick& t) { return t.position * POLAR_RADIUS; };
    const double line = draw_ticks(
        a, p, [&](const Tick& t) { DRAW_STYLED_CIRCLE(cx, cy, r(t), a.GRID_LINE_TYPE, win::SHAPE_OUTLINE); },
        [&](const Tick& t, double length) {
            // Ticks are placed on both halves of the horizontal diameter, but only the right half
            // gets labels.
            horizontal_axis_tick(cx + r(t), cy, dir, length, a.TICK_STYLE);
            horizontal_axis_tick(cx - r(t), cy, dir, length, a.TICK_STYLE);
            return label_line(cy, dir, length, a.TICK_STYLE);
        },
        [&](const Tick& t, double at) { centred(cx + r(t), cx + r(t), at, at, tick_label(t.value, a.TICK_DECIMALS)); });
    // Centred over the right-hand radius.
    x_title(a, cx, cx + POLAR_RADIUS, line - dir * kXTitleGap);
    // The vertical diameter gets the same ticks, without grid or labels.
    win::SET_DRAW_COLOUR(a.MINOR_TICK_COLOUR);
    walk_ticks(p, [&](const Tick& t) {
        if (t.major) win::SET_DRAW_COLOUR(a.MAJOR_TICK_COLOUR);
        // dir stands in for h, so a top R axis marks the vertical diameter as a left axis would.
        vertical_axis_tick(cy + r(t), cx, dir, tick_length(t), a.TICK_STYLE);
        vertical_axis_tick(cy - r(t), cx, dir, tick_length(t), a.TICK_STYLE);
        if (t.major) win::SET_DRAW_COLOUR(a.MINOR_TICK_COLOUR);
    });
    return CHART_OK;
}

// A cosine or sine within rounding of 0 or of 1 in magnitude is taken as exactly that.
double snapped(double v) {
    // For example, cos(π/2) comes out near 6e−17 in doubles; snapping makes that 0, so the spoke
    // and tick at that angle come out exactly vertical.
    if (std::fabs(v) < kSnap) return 0.0;
    if (1.0 - std::fabs(v) < kSnap) return v < 0 ? -1.0 : 1.0;
    return v;
}

int32_t AxesDrawer::theta_axis(const AXIS_RECORD& a, const TickPlan& p) {
    if (!start_axis(a, a.MINOR_TICK_COLOUR)) return CHART_NO_FONT;
    // With y growing downward, an increasing angle turns clockwise on screen, so clockwise keeps
    // the sign positive.
    const double sign = a.THETA_CLOCKWISE ? 1.0 : -1.0;
    const double zero = sign * theta_angle_zero(a.AXIS_POSITION);
    // Each tick advances by its share of a full turn. For 0..360 with increment 30 and 3 divisions
    // the step is 10, so there are 36 ticks, 10° apart.
    const double step = sign * 2.0 * std::numbers::pi * p.step / (p.scale.high - p.scale.low);
    const double cx = POLAR_CENTRE_X, cy = POLAR_CENTRE_Y;
    // The angle advances tick by tick and is taken afresh at every labelled tick, so that rounding
    // does not pile up around the circle.
    double angle = zero;
    // Stops before tick n, whose angle lies one full turn after tick 0 and coincides with it.
    for (int64_t i = 0; i < p.n; ++i, angle += step) {
        const bool major = i % p.ndiv == 0;
        const double length = major ? MAJOR_TICK_LENGTH : MINOR_TICK_LENGTH;
        if (major) angle = static_cast<double>(i) * step + zero;
        const double c = snapped(std::cos(angle)), s = snapped(std::sin(angle));
        const auto at = [&](double radius) { return std::array<double, 2>{cx + radius * c, cy + radius * s}; };
        // Points along the tick's ray: inner and outer lie one tick length either side of the rim,
        // and the label point lies two lengths out.
        const auto inner = at(POLAR_RADIUS - length), rim = at(POLAR_RADIUS), outer = at(POLAR_RADIUS + length),
                   label = at(POLAR_RADIUS + 2.0 * length);
        // Spokes run from the centre to the rim. There is no end exclusion here, so tick 0 gets a
        // spoke too.
        const bool grid = major ? a.GRID_STYLE != 0 && a.GRID_STYLE != 3 : a.GRID_STYLE == 2 || a.GRID_STYLE == 5;
        if (grid) {
            win::SET_DRAW_COLOUR(a.GRID_COLOUR);
            DRAW_STYLED_LINE(a.GRID_LINE_TYPE, cx, cy, rim[0], rim[1]);
        }
        win::SET_DRAW_COLOUR(major ? a.MAJOR_TICK_COLOUR : a.MINOR_TICK_COLOUR);
        // Labels sit one tick length out unless the tick itself reaches outside the rim (styles 2
        // and 3).
        std::array<double, 2> label_at = outer;
        switch (a.TICK_STYLE) {
        case 3:
            DRAW_STYLED_LINE(kSolid, inner[0], inner[1], outer[0], outer[1]);
            label_at = label;
            break;
        case 2:
            DRAW_STYLED_LINE(kSolid, rim[0], rim[1], outer[0], outer[1]);
            label_at = label;
            break;
        case 1: DRAW_STYLED_LINE(kSolid, inner[0], inner[1], rim[0], rim[1]); break;
        default: break;
        }
        if (major) {
            // Computed from the index, not accumulated, so the labels do not drift.
            const double value = p.scale.low + static_cast<double>(i) * p.step;
            centred(label_at[0], label_at[0], label_at[1], label_at[1], tick_label(value, a.TICK_DECIMALS));
            win::SET_DRAW_COLOUR(a.MINOR_TICK_COLOUR);
        }
    }
    return CHART_OK;
}

}  // namespace

double theta_angle_zero(int32_t AXIS_POSITION) {
    constexpr double pi = std::numbers::pi;
    constexpr std::array<double, 4> kAngleZero{3.0 * pi / 2.0, pi / 2.0, pi, 0.0};
    // Indexed by AXIS_POSITION − 1, so positions 1 to 4 map to 3π/2, π/2, π and 0. With y
    // downward, these point up, down, left and right.
    return kAngleZero[static_cast<std::size_t>(AXIS_POSITION - 1)];
}

std::string tick_label(double value, int32_t decimals) {
    constexpr int kField = 10, kText = 16;
    // A decimals count outside 0..99 yields ten asterisks, fitted to the 16-character text.
    if (decimals < 0 || decimals > 99) return core::fit(std::string(kField, '*'), kText);
    std::string text;
    core::FORMAT_TO_TEXT(text, kText, "(F10." + core::two_position(decimals) + ")", {value});
    return text;
}

int32_t DRAW_CHART_FRAME(CHART_RECORD& CHART, int32_t NAXES, std::span<const AXIS_RECORD> AXES, int32_t NSERIES) {
    // AXES must hold at least NAXES records, and both counts must be at least 1.
    if (NAXES < 1 || NSERIES < 1 || AXES.size() < static_cast<std::size_t>(NAXES)) return CHART_BAD_COUNT;
    // Work is done on a copy that is written back only on success, so a failed call leaves the
    // counters as they were, though its drawing stays.
    CHART_RECORD chart = CHART;
    if (!SETUP_CHART_WINDOW(chart)) return CHART_NO_WINDOW;
    const PixelScale scale = pixel_scale(chart);
    draw_frame(chart);

    // Loads the font list, which the font selections below depend on.
    win::LOAD_FONT_LIST();
    win::SET_TEXT_ANGLE(0);
    // A result of 0 or below stops here, before the subtitle.
    if (SELECT_CHART_FONT(chart.MAIN_TITLE_FONT) <= 0) return CHART_NO_FONT;
    const int32_t h = CHART_TEXT_HEIGHT();
    win::SET_DRAW_COLOUR(chart.MAIN_TITLE_COLOUR);
    DRAW_CENTRED_TEXT(scale.SX, scale.SY, 0.0, CHART_WIDTH, kMainTitleY, kMainTitleY, chart.MAIN_TITLE);
    if (SELECT_CHART_FONT(chart.SUB_TITLE_FONT) <= 0) return CHART_NO_FONT;
    // Taken from the main title's pixel height: with h = 24 the subtitle centre is 8 × 24 + 192 +
    // 128 = 512.
    const double sub_y = 8.0 * h + kMainTitleY + kCorner;
    win::SET_DRAW_COLOUR(chart.SUB_TITLE_COLOUR);
    DRAW_CENTRED_TEXT(scale.SX, scale.SY, 0.0, CHART_WIDTH, sub_y, sub_y, chart.SUB_TITLE);
    // Axis drawing starts from the chart colour.
    win::SET_DRAW_COLOUR(chart.CHART_COLOUR);

    // Only the first NAXES records are used; any further records in AXES are ignored.
    AxesDrawer axes(chart, AXES.first(static_cast<std::size_t>(NAXES)));
    const int32_t status = chart.CHART_TYPE == CHART_POLAR ? axes.polar() : axes.cartesian();
    if (status != CHART_OK) return status;
    chart.FRAMES_DRAWN = static_cast<int32_t>(add_clamped(chart.FRAMES_DRAWN, 1));
    // Adds this call's series to the declared count, capped by add_clamped.
    chart.SERIES_DECLARED = static_cast<int32_t>(add_clamped(chart.SERIES_DECLARED, NSERIES));
    CHART = chart;
    return CHART_OK;
}

}  // namespace charting

/*
 * Fills the chart, series and axis records from the caller's data, and lays out the flat data
 * array. The series presets scan each series through SERIES_VALUE_INDEX to record its x and y
 * extremes, with y widened by its error. They also give each series a colour, marker and pattern
 * from the style cycles, keyed by the chart's running series count. AXIS_PRESET reads those
 * extremes back from the series records to choose a rounded range, tick increment and minor
 * divisions, and counts X and Y axes on the chart record to choose each axis's position. The
 * series and axis presets write their outputs only after every check has passed.
 */
#include "charting/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "charting/axis_scale.h"
#include "platform/core/formats.h"

namespace charting {
namespace {

// Colours handed to series numbers 1, 2, 3, ... in this order; series 17 takes the first entry
// again.
constexpr std::array<int32_t, 16> kColourCycle{15, 14, 13, 11, 7, 10, 12, 9, 6, 5, 3, 8, 2, 4, 0, 1};
// Series 7 takes the first pattern again.
constexpr std::array<int32_t, 6> kPatternCycle{3, 4, 5, 6, 2, 1};
// Markers 1..10 in turn, so series 11 gets marker 1 again.
constexpr int32_t kMarkerTypes = 10;

// Entry (n - 1) mod size + 1 of a cycle, as a 0-based position (never negative).
std::size_t cycle_position(int32_t n, std::size_t size) {
    // The arithmetic is done in 64 bits so that n - 1 cannot overflow. Adding s before the second
    // modulo keeps the result non-negative for n below 1: n = 0 gives (-1 % 16 + 16) % 16 = 15,
    // the last entry.
    const auto s = static_cast<int64_t>(size);
    return static_cast<std::size_t>(((static_cast<int64_t>(n) - 1) % s + s) % s);
}

// Quotients that the axis rules truncate to 32-bit integers must lie within their range.
constexpr double kIntegerLimit = 2147483647.0;
// A NaN quotient also fails, since fabs(NaN) < limit is false.
bool integer_quotient(double q) { return std::fabs(q) < kIntegerLimit; }

// The 1.192092895507813e-07 of the outward rounding (the single-precision epsilon).
constexpr double kRoundingTolerance = 1.192092895507813e-07;

// The rounded bounds and the whole number of units u between them.
struct Rounded {
    double low = 0.0, high = 0.0;
    int64_t intervals = 0;  // D
};

// Rounds low and high outward to multiples of u and counts the units between them; nullopt when a
// quotient leaves the integer range.
std::optional<Rounded> round_outward(double low, double high, double u) {
    // Example: low -3.2, high 47, u 10 give ql -0.32 and qh 4.7. ql truncates to 0 and moves down
    // to -1, so low becomes -10. qh truncates to 4 and moves up to 5, so high becomes 50, with D =
    // 6.
    const double ql = low / u, qh = high / u;
    if (!integer_quotient(ql) || !integer_quotient(qh)) return std::nullopt;
    double q = std::trunc(ql);
    // trunc already moves positive quotients down. Only a negative quotient farther than the
    // tolerance from its truncation moves one more unit down, so -2.00000001 stays at -2.
    if (ql < 0 && std::fabs(ql - q) >= kRoundingTolerance) q -= 1.0;
    Rounded r;
    r.low = q * u;
    q = std::trunc(qh);
    // The mirror of the low end: trunc already moves negative quotients up, and only a positive
    // quotient clearly above a whole number moves up.
    if (qh > 0 && std::fabs(qh - q) >= kRoundingTolerance) q += 1.0;
    r.high = q * u;
    const double d = (r.high - r.low) / u;
    if (!integer_quotient(d)) return std::nullopt;
    r.intervals = static_cast<int64_t>(std::trunc(d));
    return r;
}

// The number of labelled intervals N for D units: D itself above the table, else the table's entry
// for D = 1, 2, ...; D below 1 is taken as 1.
constexpr std::array<int32_t, 5> kLinearIntervals{10, 8, 6, 8, 10};
constexpr std::array<int32_t, 4> kThetaIntervals{4, 4, 6, 4};
template <std::size_t K>
int64_t labelled_intervals(int64_t d, const std::array<int32_t, K>& small) {
    // With the linear table (K = 5): D = 6 gives 6 intervals, D = 3 gives the table's 6, D = 1
    // gives 10. With the theta table: D = 3 gives 6 and D = 4 gives 4.
    if (d > static_cast<int64_t>(K)) return d;
    return small[static_cast<std::size_t>(std::max<int64_t>(d, 1) - 1)];
}

// The range rounded outward to multiples of u, with N labelled intervals of 5 divisions each;
// false when a quotient leaves the integer range.
template <std::size_t K>
bool round_ticks(AXIS_RECORD& a, double low, double high, double u, const std::array<int32_t, K>& small) {
    // Example: low 0.1, high 0.47, u 1 round to 0..1 with D = 1, so the table gives 10 intervals
    // and an increment of 0.1. Low -3.2, high 47, u 10 give 6 intervals of 10.
    const auto r = round_outward(low, high, u);
    if (!r) return false;
    a.AXIS_LOW = r->low;
    a.AXIS_HIGH = r->high;
    a.TICK_INCREMENT = (a.AXIS_HIGH - a.AXIS_LOW) / static_cast<double>(labelled_intervals(r->intervals, small));
    a.MINOR_DIVISIONS = 5;
    return true;
}

// Array sizes of a series preset for counts of at least 1; false when the preset must refuse them.
bool counts_fit(const CHART_RECORD& chart, int32_t npoints, ChartData data, int32_t nseries,
                std::span<SERIES_RECORD> recs, int32_t values_per_point) {
    // SERIES_PRESET_COUNT is incremented once per series, so it must be able to grow by nseries
    // without passing INT32_MAX.
    if (recs.size() < static_cast<std::size_t>(nseries)) return false;
    if (chart.SERIES_PRESET_COUNT > std::numeric_limits<int32_t>::max() - nseries) return false;
    // With counts of at least 1 and at most 3 values, the 64-bit product is at most 3·2^62 and
    // does not wrap. It must fit both DATA and the int32 indices that SERIES_VALUE_INDEX returns.
    const auto needed = static_cast<uint64_t>(npoints) * static_cast<uint64_t>(nseries) *
                        static_cast<uint64_t>(values_per_point);
    return needed <= data.size() && needed <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
}

// The shared body of the category and XY series presets. The counter is advanced on a copy of the
// chart record, kept only on success; on failure nothing is written.
int32_t preset_series(CHART_RECORD& CHART, int32_t npoints, ChartData data, int32_t nseries,
                      std::span<SERIES_RECORD> recs, bool xy) {
    if (npoints < 1 || nseries < 1) return CHART_BAD_COUNT;
    // Working copy; CHART is assigned only after every series is filled.
    CHART_RECORD chart = CHART;
    const int32_t type = chart.CHART_TYPE;
    // xy equal to is_category_chart(type) means the wrong preset: the category preset on a type
    // outside 1..3, or the XY preset on types 1..3.
    if (xy == is_category_chart(type)) return CHART_BAD_TYPE;
    const bool error_bars = type == (xy ? CHART_XY_ERROR_BARS : CHART_LINES_ERROR_BARS);
    // Values per point: 1 for a category series, 2 with error bars; 2 for XY (x, y), 3 with error
    // bars.
    const int32_t values = (xy ? 2 : 1) + (error_bars ? 1 : 0);
    if (!counts_fit(chart, npoints, data, nseries, recs, values)) return CHART_BAD_COUNT;

    for (int32_t s = 1; s <= nseries; ++s) {
        // The number runs across calls: after 3 presets the next series is number 4, takes
        // COLOR_CYCLE(4) = 11 and gets a legend text ending in 4.
        const int32_t n = ++chart.SERIES_PRESET_COUNT;
        const int32_t colour = COLOR_CYCLE(n);
        SERIES_RECORD r;
        std::string number;
        core::FORMAT_TO_TEXT(number, 2, "(I2)", {n});
        r.LEGEND_TEXT = "Data Range" + number;
        r.LEGEND_FONT = 2;
        r.LEGEND_COLOUR = colour;
        // Only bar charts get a non-zero BAR_PATTERN; every other type keeps pattern 0, so its
        // legend shows a line and marker sample.
        if (!xy && type == CHART_BARS) {
            r.BAR_PATTERN = PATTERN_CYCLE(n);
            r.BAR_COLOUR = colour;
        } else {
            r.LINE_TYPE = 1;
            r.LINE_COLOUR = colour;
            r.MARKER_COLOUR = colour;
            r.MARKER_TYPE = MARKER_CYCLE(n);
            if (error_bars) {
                r.ERROR_BAR_TYPE = 1;
                r.ERROR_BAR_COLOUR = colour;
            }
        }
        r.DATA_KIND = xy ? DATA_XY : DATA_CATEGORIES;
        r.NATURAL_ORDER = true;
        r.POINT_COUNT = npoints;
        r.VALUES_PER_POINT = values;
        // A category series spans x 0..npoints, one unit per category, which is the X axis range
        // DRAW_CATEGORY_SERIES requires.
        if (!xy) {
            r.X_LOW = 0.0;
            r.X_HIGH = npoints;
        }
        // SERIES_VALUE_INDEX reads POINT_COUNT, VALUES_PER_POINT and NATURAL_ORDER from r, so
        // these are set first. counts_fit has already ensured that every index lies within DATA.
        const auto value = [&](int32_t p, int32_t c) {
            return static_cast<double>(data[static_cast<std::size_t>(SERIES_VALUE_INDEX(r, s, p, c) - 1)]);
        };
        const int32_t y_value = xy ? 2 : 1;
        for (int32_t p = 1; p <= npoints; ++p) {
            const double v = value(p, y_value);
            const double e = error_bars ? value(p, y_value + 1) : 0.0;
            // The error widens the y range on both sides: v = 5 with e = 2 contributes 3..7.
            const double lo = v - e, hi = v + e;
            const double x = xy ? value(p, 1) : 0.0;
            // The first point seeds the ranges, so they hold actual data rather than the record's
            // zeros.
            if (p == 1) {
                r.Y_LOW = lo;
                r.Y_HIGH = hi;
                if (xy) r.X_LOW = r.X_HIGH = x;
                continue;
            }
            if (lo < r.Y_LOW) r.Y_LOW = lo;
            if (hi > r.Y_HIGH) r.Y_HIGH = hi;
            if (xy && x < r.X_LOW) r.X_LOW = x;
            if (xy && x > r.X_HIGH) r.X_HIGH = x;
        }
        // Each record is written in full or not at all; the counts were checked before the loop,
        // and nothing inside it can fail.
        recs[static_cast<std::size_t>(s - 1)] = r;
    }
    // Commits the advanced SERIES_PRESET_COUNT.
    CHART = chart;
    return CHART_OK;
}

}  // namespace

int32_t COLOR_CYCLE(int32_t n) { return kColourCycle[cycle_position(n, kColourCycle.size())]; }
int32_t MARKER_CYCLE(int32_t n) { return static_cast<int32_t>(cycle_position(n, kMarkerTypes)) + 1; }
int32_t PATTERN_CYCLE(int32_t n) { return kPatternCycle[cycle_position(n, kPatternCycle.size())]; }

int32_t CHART_PRESET(int32_t CHART_TYPE, CHART_RECORD& CHART) {
    CHART = CHART_RECORD{};
    CHART.CHART_TYPE = CHART_TYPE;
    return CHART_TYPE >= CHART_BARS && CHART_TYPE <= CHART_POLAR ? CHART_OK : CHART_BAD_TYPE;
}

int32_t CATEGORY_SERIES_PRESET(CHART_RECORD& CHART, int32_t NPOINTS, TextArray, ChartData DATA, int32_t NSERIES,
                               std::span<SERIES_RECORD> SERIES_RECS) {
    return preset_series(CHART, NPOINTS, DATA, NSERIES, SERIES_RECS, false);
}

int32_t CATEGORY_SERIES_PRESET_ONE(CHART_RECORD& CHART, int32_t NPOINTS, TextArray LABELS, ChartData DATA,
                                   SERIES_RECORD& SERIES_REC) {
    return CATEGORY_SERIES_PRESET(CHART, NPOINTS, LABELS, DATA, 1, std::span<SERIES_RECORD>(&SERIES_REC, 1));
}

int32_t XY_SERIES_PRESET(CHART_RECORD& CHART, int32_t NPOINTS, ChartData DATA, int32_t NSERIES,
                         std::span<SERIES_RECORD> SERIES_RECS) {
    return preset_series(CHART, NPOINTS, DATA, NSERIES, SERIES_RECS, true);
}

int32_t XY_SERIES_PRESET_ONE(CHART_RECORD& CHART, int32_t NPOINTS, ChartData DATA, SERIES_RECORD& SERIES_REC) {
    return XY_SERIES_PRESET(CHART, NPOINTS, DATA, 1, std::span<SERIES_RECORD>(&SERIES_REC, 1));
}

int32_t AXIS_PRESET(CHART_RECORD& CHART, int32_t NSERIES, std::span<const SERIES_RECORD> SERIES_RECS,
                    int32_t AXIS_TYPE, int32_t AXIS_FUNC, AXIS_RECORD& AXIS) {
    if (NSERIES < 1 || SERIES_RECS.size() < static_cast<std::size_t>(NSERIES)) return CHART_BAD_COUNT;
    if (AXIS_TYPE < AXIS_X || AXIS_TYPE > AXIS_THETA) return CHART_BAD_AXIS;

    AXIS_RECORD a;
    // Local copies of the counters, stored back only on success.
    int32_t x_axes = CHART.X_AXES_PRESET, y_axes = CHART.Y_AXES_PRESET;
    const bool x_kind = AXIS_TYPE == AXIS_X || AXIS_TYPE == AXIS_R;
    switch (AXIS_TYPE) {
    case AXIS_X: a.AXIS_TITLE = "X Axis"; break;
    case AXIS_R: a.AXIS_TITLE = "R Axis"; break;
    case AXIS_Y: a.AXIS_TITLE = "Y Axis"; break;
    default: a.AXIS_TITLE = "Theta Axis"; break;
    }
    if (x_kind) {
        // The first X or R axis goes to the bottom and any later one to the top. The first Y axis
        // goes to the left; later Y axes and every Theta axis go to the right.
        a.AXIS_POSITION = x_axes > 0 ? POSITION_TOP : POSITION_BOTTOM;
        ++x_axes;
    } else {
        a.AXIS_POSITION = AXIS_TYPE == AXIS_THETA || y_axes > 0 ? POSITION_RIGHT : POSITION_LEFT;
        ++y_axes;
    }
    const bool polar = CHART.CHART_TYPE == CHART_POLAR;
    const bool polar_type = AXIS_TYPE == AXIS_R || AXIS_TYPE == AXIS_THETA;
    // A polar chart takes only R and Theta axes, and the other charts only X and Y axes.
    if (polar != polar_type) return CHART_BAD_AXIS;
    if (AXIS_FUNC < AXIS_LINEAR || AXIS_FUNC > AXIS_LOG2) return CHART_BAD_AXIS;

    a.AXIS_TYPE = AXIS_TYPE;
    a.AXIS_COLOUR = CHART.CHART_COLOUR;
    a.TICK_LABEL_FONT = 6;
    a.VERTICAL_TICK_LABELS = false;
    a.AXIS_TITLE_FONT = CHART.MAIN_TITLE_FONT;
    a.AXIS_TITLE_COLOUR = CHART.MAIN_TITLE_COLOUR;

    const SERIES_RECORD& first = SERIES_RECS[0];
    // A category X axis spans 0..POINT_COUNT of the first series in steps of 1, exactly what
    // DRAW_CATEGORY_SERIES checks for.
    if (x_kind && first.DATA_KIND == DATA_CATEGORIES) {
        a.AXIS_LOW = 0.0;
        a.AXIS_HIGH = first.POINT_COUNT;
        a.TICK_INCREMENT = 1.0;
        a.MINOR_DIVISIONS = 1;
        a.TICK_DECIMALS = 0;
    } else {
        double low = 0.0, high = 0.0;
        // The axis range is the union of all series' ranges; any non-finite bound refuses the
        // axis.
        for (int32_t s = 0; s < NSERIES; ++s) {
            const SERIES_RECORD& r = SERIES_RECS[static_cast<std::size_t>(s)];
            const double lo = x_kind ? r.X_LOW : r.Y_LOW, hi = x_kind ? r.X_HIGH : r.Y_HIGH;
            if (!std::isfinite(lo) || !std::isfinite(hi)) return CHART_BAD_RANGE;
            if (s == 0 || lo < low) low = lo;
            if (s == 0 || hi > high) high = hi;
        }
        // A negative low end of an R axis folds onto the positive side: low -7, high 5 become
        // 0..7.
        if (AXIS_TYPE == AXIS_R && low < 0) {
            high = std::max(high, -low);
            low = 0.0;
        }
        if (low >= high) return CHART_BAD_RANGE;

        if (AXIS_FUNC != AXIS_LINEAR) {
            if (low <= 0) return CHART_BAD_RANGE;
            const double b = log_base(AXIS_FUNC);
            a.MINOR_DIVISIONS = AXIS_FUNC == AXIS_LOG2 ? 8 : 9;
            // Example with b = 10, low 0.03 and high 420: lower is -2 and upper is 3, so the axis
            // spans 0.01..1000 with 2 decimals. The minor divisions are 9 per decade, or 8 for
            // log2.
            const double lower = std::floor(log_in_base(low, b)), upper = std::ceil(log_in_base(high, b));
            if (!integer_quotient(lower) || !integer_quotient(upper)) return CHART_BAD_RANGE;
            a.AXIS_LOW = std::pow(b, lower);
            a.AXIS_HIGH = std::pow(b, upper);
            // Refuses bounds where pow underflows to 0 or overflows to infinity.
            if (!(a.AXIS_LOW > 0.0) || !std::isfinite(a.AXIS_HIGH)) return CHART_BAD_RANGE;
            a.TICK_DECIMALS = lower < 0 ? static_cast<int32_t>(-lower) : 2;
            a.TICK_INCREMENT = 1.0;
        } else if (AXIS_TYPE != AXIS_THETA) {
            const double span = high - low;
            if (!std::isfinite(span)) return CHART_BAD_RANGE;
            // u is 10 raised to the truncated digit count of the span: span 50.2 gives log10 1.70
            // and u = 10. Span 0.37 gives log10 -0.43, which truncates toward zero, so u = 1.
            const double u = std::pow(10.0, std::trunc(std::log10(span)));
            if (!(u > 0.0) || !std::isfinite(u)) return CHART_BAD_RANGE;
            // D below 1 (a range of a few units of the last place) takes the 10 intervals of D = 1.
            if (!round_ticks(a, low, high, u, kLinearIntervals)) return CHART_BAD_RANGE;
            // A polar R axis halves the number of labelled intervals, for example 10 become 5.
            if (polar) a.TICK_INCREMENT *= 2.0;
            a.TICK_DECIMALS = 3;
        } else {
            // A range wider than 4π is taken in degrees, with 90° units; otherwise radians, with
            // units of π/2. For 0..360, D = 4 gives 4 intervals of 90. For 0..3π/2, D = 3 gives 6
            // intervals of π/4.
            const bool degrees = high - low > 4.0 * std::numbers::pi;
            const double u = degrees ? 90.0 : std::numbers::pi / 2.0;
            a.TICK_DECIMALS = degrees ? 2 : 3;
            // D below 1 takes the 4 intervals of D = 1.
            if (!round_ticks(a, low, high, u, kThetaIntervals)) return CHART_BAD_RANGE;
        }
    }

    a.AXIS_FUNC = AXIS_FUNC;
    a.THETA_CLOCKWISE = false;
    a.TICK_STYLE = 3;
    a.MAJOR_TICK_COLOUR = a.AXIS_COLOUR;
    // With the preset chart colour 15, the minor ticks get 7.
    a.MINOR_TICK_COLOUR = a.AXIS_COLOUR % 8;
    a.GRID_STYLE = 1;
    a.GRID_LINE_TYPE = 5;
    a.GRID_COLOUR = a.AXIS_COLOUR;
    // Nothing is written until here, so a refused axis leaves AXIS and the counters as they were.
    AXIS = a;
    CHART.X_AXES_PRESET = x_axes;
    CHART.Y_AXES_PRESET = y_axes;
    return CHART_OK;
}

int32_t AXIS_PRESET_ONE(CHART_RECORD& CHART, const SERIES_RECORD& SERIES_REC, int32_t AXIS_TYPE, int32_t AXIS_FUNC,
                        AXIS_RECORD& AXIS) {
    return AXIS_PRESET(CHART, 1, std::span<const SERIES_RECORD>(&SERIES_REC, 1), AXIS_TYPE, AXIS_FUNC, AXIS);
}

int32_t SERIES_VALUE_INDEX(const SERIES_RECORD& SERIES_REC, int32_t s, int32_t p, int32_t c) {
    // Series follow one another, each POINT_COUNT × VALUES_PER_POINT values long, so every series
    // is laid out with this record's shape. Example: s 2, p 3, c 1, 4 points of 2 values gives ((2
    // - 1)·4 + 3 - 1)·2 + 1 = 13.
    const int64_t values = SERIES_REC.VALUES_PER_POINT, points = SERIES_REC.POINT_COUNT;
    if (c > values || p > points || p < 1 || c < 1) return -1;
    // Without NATURAL_ORDER the values of a point are read in reverse: with 3 values, c = 1 reads
    // the third slot.
    const int64_t cc = SERIES_REC.NATURAL_ORDER ? c : values - c + 1;
    int64_t index = 0;
    // An overflowing product returns -1. An s below 1 makes the index negative, and the check
    // after the addition refuses it.
    if (__builtin_mul_overflow(static_cast<int64_t>(s) - 1, points, &index) ||
        __builtin_mul_overflow(index + p - 1, values, &index))
        return -1;
    index += cc;
    if (index < 1 || index > std::numeric_limits<int32_t>::max()) return -1;
    return static_cast<int32_t>(index);
}

}  // namespace charting

#pragma once
// The settings records of a chart (one CHART_RECORD, one SERIES_RECORD per series, one AXIS_RECORD
// per axis), the presets that fill them from the data, the layout of the data array, the style
// cycles and the status codes of every charting routine.
//
// The caller owns the records and passes them to every routine. A chart is drawn by CHART_PRESET,
// one series preset, AXIS_PRESET once per axis (X or R axes, then Y or Theta axes, in the order in
// which their positions are to be given), any changes to the fields, DRAW_CHART_FRAME and a series
// routine. No routine shows anything to the user; each reports through its CHART_STATUS.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>

#include "platform/core/fixed_text.h"

namespace charting {

// ---- CHART_STATUS ------------------------------------------------------------------------------

inline constexpr int32_t CHART_OK = 0;
inline constexpr int32_t CHART_NO_WINDOW = 1;   // the layout reset failed, or the viewport does not fit
inline constexpr int32_t CHART_NO_FONT = 2;     // a chart font could not be selected
inline constexpr int32_t CHART_BAD_TYPE = 3;    // chart type unsuited, or more legend entries than declared
inline constexpr int32_t CHART_BAD_AXIS = 4;    // axis type, function, position, range or combination
inline constexpr int32_t CHART_BAD_RANGE = 5;   // empty, non-finite or unusable range; log range not above 0
inline constexpr int32_t CHART_BAD_SERIES = 6;  // no points, unusable values per point, a value not found
inline constexpr int32_t CHART_BAD_COUNT = 7;   // NPOINTS, NSERIES or NAXES below 1 (or beyond the arrays)
inline constexpr int32_t CHART_NO_FRAME = 8;    // series drawn before any frame

// ---- Codes of the record fields -----------------------------------------------------------------

inline constexpr int32_t CHART_BARS = 1, CHART_LINES = 2, CHART_LINES_ERROR_BARS = 3, CHART_XY = 4,
                         CHART_XY_ERROR_BARS = 5, CHART_POLAR = 6;
// Bar and line charts over labelled categories: types 1, 2 and 3.
constexpr bool is_category_chart(int32_t chart_type) {
    return chart_type == CHART_BARS || chart_type == CHART_LINES || chart_type == CHART_LINES_ERROR_BARS;
}
inline constexpr int32_t AXIS_X = 0, AXIS_Y = 1, AXIS_R = 2, AXIS_THETA = 3;
inline constexpr int32_t AXIS_LINEAR = 0, AXIS_LOG10 = 1, AXIS_LOG_E = 2, AXIS_LOG2 = 3;
inline constexpr int32_t POSITION_BOTTOM = 1, POSITION_TOP = 2, POSITION_LEFT = 3, POSITION_RIGHT = 4;
inline constexpr int32_t DATA_XY = 1, DATA_CATEGORIES = 2;

// ---- The records ---------------------------------------------------------------------------------

struct CHART_RECORD {
    core::FixedText<60> MAIN_TITLE{"Graph"};
    int32_t MAIN_TITLE_FONT = 1;
    int32_t MAIN_TITLE_COLOUR = 14;
    core::FixedText<60> SUB_TITLE;
    int32_t SUB_TITLE_FONT = 2;
    int32_t SUB_TITLE_COLOUR = 7;
    int32_t CHART_TYPE = CHART_LINES;  // 1 bars, 2 lines, 3 lines with error bars, 4 XY, 5 XY with error bars, 6 polar
    int32_t CHART_COLOUR = 15;         // frame, legend box, preset colour of every axis
    int32_t BACKGROUND_COLOUR = 1;
    int32_t VIEWPORT_X1 = 0, VIEWPORT_Y1 = 0, VIEWPORT_X2 = 639, VIEWPORT_Y2 = 479;  // pixels, inclusive
    bool DEFAULT_LAYOUT_FIRST = true;  // reset the window layout before the first frame
    // Counters advanced by the presets and the drawing routines.
    int32_t SERIES_PRESET_COUNT = 0;
    int32_t X_AXES_PRESET = 0;
    int32_t Y_AXES_PRESET = 0;
    int32_t FRAMES_DRAWN = 0;
    int32_t SERIES_DECLARED = 0;  // the legend's number of entries
    int32_t LEGEND_ENTRIES = 0;
};

struct SERIES_RECORD {
    core::FixedText<50> LEGEND_TEXT;
    int32_t LEGEND_FONT = 0;
    int32_t LEGEND_COLOUR = 0;
    int32_t MARKER_TYPE = 0;  // 0 none, 1..10
    int32_t MARKER_COLOUR = 0;
    int32_t LINE_TYPE = 0;  // 0 none, 1..10
    int32_t LINE_COLOUR = 0;
    int32_t BAR_PATTERN = 0;  // 0..6; non-zero: the legend shows a bar sample
    int32_t BAR_COLOUR = 0;
    int32_t ERROR_BAR_TYPE = 0;  // 0 none, 1 thin, 2 thick
    int32_t ERROR_BAR_COLOUR = 0;
    int32_t DATA_KIND = DATA_CATEGORIES;  // 1 XY points, 2 values over labelled categories
    bool NATURAL_ORDER = true;
    int32_t POINT_COUNT = 0;
    int32_t VALUES_PER_POINT = 1;  // 1..3
    double X_LOW = 0.0, X_HIGH = 0.0;
    double Y_LOW = 0.0, Y_HIGH = 0.0;  // smallest y minus its error, largest y plus its error
};

struct AXIS_RECORD {
    core::FixedText<25> AXIS_TITLE;
    int32_t AXIS_TITLE_FONT = 1;
    int32_t AXIS_TITLE_COLOUR = 14;
    int32_t TICK_LABEL_FONT = 6;
    bool VERTICAL_TICK_LABELS = false;
    int32_t AXIS_POSITION = POSITION_BOTTOM;  // 1 bottom, 2 top, 3 left, 4 right (theta: angle zero)
    int32_t AXIS_TYPE = AXIS_X;                // 0 X, 1 Y, 2 R, 3 Theta
    int32_t AXIS_COLOUR = 15;
    int32_t AXIS_FUNC = AXIS_LINEAR;  // 0 linear, 1 log10, 2 natural log, 3 log2
    bool THETA_CLOCKWISE = false;
    double AXIS_LOW = 0.0, AXIS_HIGH = 1.0;
    double TICK_INCREMENT = 0.1;
    int32_t TICK_DECIMALS = 3;
    int32_t TICK_STYLE = 3;  // 0 none, 1 inside, 2 outside, 3 crossing
    int32_t MAJOR_TICK_COLOUR = 15;
    int32_t MINOR_TICK_COLOUR = 7;
    int32_t MINOR_DIVISIONS = 5;
    int32_t GRID_STYLE = 1;  // 0 none, 1 labelled, 2 all, 3 zero line, 4 zero + labelled, 5 zero + all
    int32_t GRID_LINE_TYPE = 5;
    int32_t GRID_COLOUR = 15;
};

// ---- The style cycles, by the chart's series number n (from 1) ----------------------------------

int32_t COLOR_CYCLE(int32_t n);
int32_t MARKER_CYCLE(int32_t n);
int32_t PATTERN_CYCLE(int32_t n);

// ---- Data and labels -------------------------------------------------------------------------------

// DATA holds all series of a call: series after series, point after point, value after value
// (category series: value, error; XY series: x, y, error of y; polar: radius, angle).
using ChartData = std::span<const float>;

// The category labels: a read-only view of any contiguous array of fixed-length texts (std::string,
// core::FixedText<L>, std::string_view), one label per point.
class TextArray {
public:
    TextArray() = default;
    template <std::ranges::contiguous_range R>
        requires std::ranges::sized_range<R> &&
                 std::convertible_to<const std::ranges::range_value_t<R>&, std::string_view>
    TextArray(const R& texts)  // NOLINT: implicit on purpose, as the arrays are passed
        : first_(std::ranges::data(texts)),
          size_(static_cast<std::size_t>(std::ranges::size(texts))),
          at_(&element<std::ranges::range_value_t<R>>) {}

    std::size_t size() const { return size_; }
    std::string_view operator[](std::size_t i) const { return at_(first_, i); }

private:
    template <class T>
    static std::string_view element(const void* first, std::size_t i) {
        return static_cast<const T*>(first)[i];
    }
    const void* first_ = nullptr;
    std::size_t size_ = 0;
    std::string_view (*at_)(const void*, std::size_t) = nullptr;
};

// ---- Presets ---------------------------------------------------------------------------------------

// Fills every field with its default and stores CHART_TYPE; CHART_BAD_TYPE (record filled all the
// same) when CHART_TYPE lies outside 1..6.
int32_t CHART_PRESET(int32_t CHART_TYPE, CHART_RECORD& CHART);

// One record per series of a bar or line chart (types 1..3) from DATA; advances
// SERIES_PRESET_COUNT. LABELS is accepted and not used. CHART_OK, CHART_BAD_COUNT (also when DATA or
// SERIES_RECS is too short for the counts) or CHART_BAD_TYPE; on failure nothing is written.
int32_t CATEGORY_SERIES_PRESET(CHART_RECORD& CHART, int32_t NPOINTS, TextArray LABELS, ChartData DATA,
                               int32_t NSERIES, std::span<SERIES_RECORD> SERIES_RECS);
int32_t CATEGORY_SERIES_PRESET_ONE(CHART_RECORD& CHART, int32_t NPOINTS, TextArray LABELS, ChartData DATA,
                                   SERIES_RECORD& SERIES_REC);
// The same for an XY or polar chart (every type but 1..3).
int32_t XY_SERIES_PRESET(CHART_RECORD& CHART, int32_t NPOINTS, ChartData DATA, int32_t NSERIES,
                         std::span<SERIES_RECORD> SERIES_RECS);
int32_t XY_SERIES_PRESET_ONE(CHART_RECORD& CHART, int32_t NPOINTS, ChartData DATA, SERIES_RECORD& SERIES_REC);

// Presets one axis from the ranges of the series records; advances X_AXES_PRESET or Y_AXES_PRESET.
// CHART_OK, CHART_BAD_COUNT, CHART_BAD_AXIS or CHART_BAD_RANGE; on failure the axis record and the
// counters are left as they were.
int32_t AXIS_PRESET(CHART_RECORD& CHART, int32_t NSERIES, std::span<const SERIES_RECORD> SERIES_RECS,
                    int32_t AXIS_TYPE, int32_t AXIS_FUNC, AXIS_RECORD& AXIS);
int32_t AXIS_PRESET_ONE(CHART_RECORD& CHART, const SERIES_RECORD& SERIES_REC, int32_t AXIS_TYPE,
                        int32_t AXIS_FUNC, AXIS_RECORD& AXIS);

// The 1-based index in DATA of value c of point p of series s, or -1 when p or c is out of range (or
// the index would be no element index at all).
int32_t SERIES_VALUE_INDEX(const SERIES_RECORD& SERIES_REC, int32_t s, int32_t p, int32_t c);

}  // namespace charting

#pragma once
// The data of a chart, drawn into the frame that DRAW_CHART_FRAME drew on the same chart record, in
// the same window, with the same axis records: category series as bars or as lines with error bars
// and markers, with the category labels under the X axis; XY and polar series as lines with error
// bars and markers; and one legend entry per series in a legend box centred below the plot area.
// Also the shapes they draw with: the ten markers, bars with their fill patterns, error bars and
// legend cells.

#include <cstdint>
#include <span>
#include <string_view>

#include "charting/records.h"

namespace charting {

// Before anything is drawn the series routines check their arguments: the counts, the frame, the
// series (points, values per point, and every value they will read present in DATA), the axes
// (the category axis; bounds that give a position), and every value they will place (finite, above
// 0 on a logarithmic axis, its position within reach of the chart): CHART_BAD_COUNT,
// CHART_NO_FRAME, CHART_BAD_SERIES, CHART_BAD_AXIS and CHART_BAD_RANGE leave nothing drawn. A font
// that cannot be selected (CHART_NO_FONT) or a legend entry beyond the SERIES_DECLARED of the frames
// (CHART_BAD_TYPE) stops the drawing where it is. Only on CHART_OK is LEGEND_ENTRIES written back.
int32_t DRAW_CATEGORY_SERIES(CHART_RECORD& CHART, TextArray LABELS, ChartData DATA, int32_t NSERIES,
                             std::span<const SERIES_RECORD> SERIES_RECS, const AXIS_RECORD& XAXIS,
                             const AXIS_RECORD& YAXIS);
int32_t DRAW_CATEGORY_SERIES_ONE(CHART_RECORD& CHART, TextArray LABELS, ChartData DATA,
                                 const SERIES_RECORD& SERIES_REC, const AXIS_RECORD& XAXIS, const AXIS_RECORD& YAXIS);
// XY points, or radius and angle on a polar chart (XAXIS the R axis, YAXIS the Theta axis; the
// points are placed as the frame placed the ticks, from each axis's low end).
int32_t DRAW_XY_SERIES(CHART_RECORD& CHART, ChartData DATA, int32_t NSERIES, std::span<const SERIES_RECORD> SERIES_RECS,
                       const AXIS_RECORD& XAXIS, const AXIS_RECORD& YAXIS);
int32_t DRAW_XY_SERIES_ONE(CHART_RECORD& CHART, ChartData DATA, const SERIES_RECORD& SERIES_REC,
                           const AXIS_RECORD& XAXIS, const AXIS_RECORD& YAXIS);

// Fill patterns 0 and 1 all background, 2 solid, 3..6 diagonal hatches; any other: no mask applied.
void SET_FILL_PATTERN(int32_t PATTERN);
// A bar from (X, Y) to (X + W, Y + H): black underneath (unless solid), the pattern in COLOUR and
// the window's background colour, an outline in COLOUR.
void DRAW_BAR(float X, float Y, float W, float H, int32_t PATTERN, int32_t COLOUR);
// Markers 1..10 about (X, Y): 1 square, 2 triangle, 3 diamond, 4 circle, 5 plus, 6 diagonal cross,
// 7..9 filled square, triangle, diamond, 10 filled octagon; any other draws nothing.
void DRAW_MARKER(float X, float Y, int32_t MARKER, int32_t COLOUR);
// Type 1 thin, 2 thick: the vertical line through Y from Y1 to Y2 with caps 160 wide at both ends.
void DRAW_ERROR_BAR(float X, float Y, float Y1, float Y2, int32_t TYPE, int32_t COLOUR);
// The legend box of N entries (nothing when N > 8 or K outside 1..N) and entry K: its style
// sample (a line with the marker, or a bar) and the first 20 characters of its text.
void DRAW_LEGEND_ENTRY(float SX, float SY, int32_t K, int32_t N, int32_t LINE_TYPE, int32_t LINE_COLOUR,
                       int32_t MARKER, int32_t MARKER_COLOUR, int32_t BAR_PATTERN, int32_t BAR_COLOUR,
                       int32_t TEXT_COLOUR, std::string_view LEGEND_TEXT, int32_t BOX_COLOUR);

// Legend geometry for N entries (at most 8): rows, columns, and the box in CHART_SPACE.
struct LegendLayout {
    int32_t rows = 1, columns = 1;
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};
LegendLayout legend_layout(int32_t N, float SY);
inline constexpr double LEGEND_CELL_WIDTH = 2000.0, LEGEND_CELL_HEIGHT = 320.0;

}  // namespace charting

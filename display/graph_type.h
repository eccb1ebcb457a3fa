#pragma once
// The chart driver GRAPHS and the module GRAPHTYPE. Every chart of the program is a line chart over
// the periods, drawn by GRAPHS in the chart window (unit 15) that exists only while GRAPHS runs:
// the series are copied into the module, labelled and thinned to a number of points that fits the
// axis (keeping the true last point), LINESGRAPH fills the charting library's records and draws,
// and the window waits for a plain left click. The module keeps the last chart's arrays and records
// between charts; each chart rewrites what it uses.

#include <array>
#include <cstdint>
#include <span>

#include "charting/records.h"
#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "state/capacity.h"
#include "state/model_state.h"

namespace display {

constexpr int32_t CHART_UNIT = 15;      // the chart window
constexpr int32_t BAR_CHART_UNIT = 20;  // the window of the bar variant

constexpr int GRAPH_POINTS = state::MAX_TABLE_ROWS;          // points of a series, 1..200
constexpr int GRAPH_SERIES = state::MAX_CHOSEN_SERIES;       // series of a chart, 0..8
constexpr int GRAPH_SERIES_COLUMNS = state::PAGE_COLUMNS;    // columns of the series argument

// The series argument: column s holds series s, row p its point p - the first columns of any
// matrix of 200 rows (PLOT_SERIES itself, or an array of the chosen series).
using GraphSeries = core::LeadingColumns<float, GRAPH_POINTS, GRAPH_SERIES_COLUMNS>;
using AxisTitle = core::FixedText<20>;
using ChartTitle = core::FixedText<60>;
using VerticalTitle = core::FixedText<25>;

// Draws NSERIES series (0..8, more are not drawn) of NPTS points (1..200; cut to that range), with
// their LEGENDS, the points labelled XSTART, XSTART + 1, ... (YEARS: by their last two digits), the
// horizontal-axis title XTITLE, the main title TITLE and the vertical-axis title YTITLE. Returns
// after a left click without Shift, Control or another button in the chart window, which is then
// closed; the information window is the active window again.
void GRAPHS(const GraphSeries& SERIES, std::span<const state::Label> LEGENDS, int32_t NPTS, int32_t NSERIES,
            int32_t XSTART, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
            const VerticalTitle& YTITLE);

// MINMAX: the first N values of X (at most NDIM) copied into a work vector of NDIM zeros; XMIN and
// XMAX the smallest and the largest element of that vector (0 and 0 when NDIM < 1). No caller.
void MINMAX(std::span<const float> X, int32_t N, float& XMIN, float& XMAX, int32_t NDIM);

namespace GRAPHTYPE {

constexpr int CHART_VALUES = GRAPH_POINTS * GRAPH_SERIES;

// The chart's values: first a matrix of 200 points x 8 series (point p of series s at
// (s - 1) * 200 + p), after the thinning the library's data array (the K kept points of series s at
// (s - 1) * K + 1 .. s * K).
inline core::Vector<float, CHART_VALUES> CHART_Y;
inline core::Vector<state::Label, GRAPH_SERIES> CHART_LEGEND;
inline core::Vector<state::Label, GRAPH_POINTS> CHART_XLABELS;
inline core::Vector<int32_t, GRAPH_POINTS> CHART_XVALUES;
// The bar variant and its subtitle: nothing in the program sets them.
inline bool BAR_MODE = false;
inline bool BAND_FLAG = false;
inline int32_t N_OBSERVATIONS = 0;
inline charting::CHART_RECORD LINE_CHART_REC;
inline std::array<charting::SERIES_RECORD, GRAPH_SERIES> LINE_SERIES_RECS;
inline std::array<charting::AXIS_RECORD, 2> LINE_AXIS_RECS;  // X, Y

// Opens the chart window (unit 15, "Aπλό διάγραμμα"; in the bar variant unit 20), draws into it
// with LINESGRAPH (BARDEMO) and sets the exit mode 3 (all windows kept open when the program's work
// ends). NPTS is the kept count, the points already in CHART_Y and CHART_XLABELS.
void GRAPHSSTART(int32_t NPTS, int32_t NSERIES, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
                 const VerticalTitle& YTITLE);
// The line chart in the active window, over its whole drawing surface. When the window's layout
// cannot be read: a stop box, the confirmed exit, and nothing drawn.
void LINESGRAPH(int32_t NPTS, int32_t NSERIES, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
                const VerticalTitle& YTITLE);
// The bar variant of LINESGRAPH (reached only through BAR_MODE).
void BARDEMO(int32_t NPTS, int32_t NSERIES, const AxisTitle& XTITLE, bool YEARS, const ChartTitle& TITLE,
             const VerticalTitle& YTITLE);

}  // namespace GRAPHTYPE
}  // namespace display

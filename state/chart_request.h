#pragma once
// The series of the next chart and what the charts read from the analyses. PLOT_SERIES holds the
// N + 1 series of a forecast chart (column c = series c); its first PAGE_COLUMNS columns are also
// the table printer's page buffer, so a table overwrites the series of the last chart.

#include <cstdint>

#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "state/capacity.h"

namespace state {

inline core::Matrix<float, MAX_TABLE_ROWS, PLOT_SERIES_COLUMNS> PLOT_SERIES;
// Rounded stock and outflow paths of the last forecast: (r, k) = stage k in table row r
// (row 1 = period 0), column N + 1 the total.
inline core::Matrix<float, MAX_TABLE_ROWS, MAX_SERIES> STOCK_PATH;
inline core::Matrix<float, MAX_TABLE_ROWS, MAX_SERIES> OUTFLOW_PATH;

inline core::FixedText<60> CHART_TITLE;
inline core::FixedText<25> CHART_YLABEL;

inline int32_t OC_HORIZON = 0;
inline core::Matrix<float, MAX_TABLE_ROWS, MAX_STAGES> XOPT_PLOT;
inline core::Matrix<float, MAX_TABLE_ROWS, MAX_STAGES> XDES_PLOT;

void reset_chart_request();

}  // namespace state

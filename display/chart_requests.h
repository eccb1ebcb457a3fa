#pragma once
// Chart requests and the choice of the series. A chart of a forecast is requested from the menu in
// advance (PLOTSTOCK, PLOTWASTE, PLOTSTOCK_Q only arm a request flag) and drawn at the end of the
// next run of that forecast: the forecast fills PLOT_SERIES and calls PLOTVARCALL0, which lets the
// user choose up to eight series by name, a title and a vertical-axis label in dialog 111 and hands
// the chosen series to the chart driver GRAPHS.

#include <cstdint>

#include "platform/core/window_ops.h"

namespace display {

// The menu routines of "&Γράφημα δυναμικού" (4.1), "&Γράφημα εκροών" (4.2) and the second
// "&Γράφημα δυναμικού" (4.5): CHART_TITLE and CHART_YLABEL blanked, then STOCK_CHART_REQ,
// OUTFLOW_CHART_REQ or Q_CHART_REQ set. CHECKED is not used.
void PLOTSTOCK(int32_t CHECKED);
void PLOTWASTE(int32_t CHECKED);
void PLOTSTOCK_Q(int32_t CHECKED);

// The chart a forecast asks PLOTVARCALL0 for: the names offered are X_LABELS for the stocks and
// W_LABELS for the outflows.
enum class ForecastChart { Stock, Outflow, QStock };

// The chart front-end. The caller has filled columns 1..N + 1 of PLOT_SERIES with NPOINTS points
// each (1..MAX_TABLE_ROWS); it clears the request it served when the call returns. Dialog 111
// offers the N + 1 names; every selection in its list adds a record to the scratch file
// ",tempnames" (in the program's private folder, empty at every call); the names read back keep
// their last occurrence only. No name, or more than the list offers: a notice in the information
// window and a right-button press there. More than 8: a box, both requests of the usual forecast
// withdrawn, no chart. Otherwise GRAPHS draws the chosen series and returns after the user's left
// click. Without an open data file, or without template 111: a warning box and a right-button press
// in the information window.
void PLOTVARCALL0(int32_t N, ForecastChart CHART, int32_t NPOINTS);

// The routine of the controls 1005 (the list: the selected name written to ",tempnames"), 1006 (the
// title box: CHART_TITLE), 1007 (the label box: CHART_YLABEL) and 1 (the button: the dialog closed)
// of dialog 111.
void GETPLOTN(win::DIALOG& DLG, int32_t CONTROL_ID, int32_t CALLBACK_TYPE);

}  // namespace display

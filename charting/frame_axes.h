#pragma once
// The part of a chart that does not depend on the data values: the viewport, a frame with rounded
// corners, the main and second titles, and the axes with their lines, ticks, grid, zero line, tick
// labels and titles around the plot area PLOT_AREA; on a polar chart a circle with its diameters,
// the radius axis and the angle axis.

#include <cstdint>
#include <span>
#include <string>

#include "charting/records.h"

namespace charting {

// PLOT_AREA in CHART_SPACE: x 1300..8940, y 1248..6032. The bottom X axis lies on its lower edge,
// the top X axis on its upper edge, the left and right Y axes on its sides.
inline constexpr double PLOT_LEFT = 1300.0, PLOT_RIGHT = 8940.0, PLOT_TOP = 1248.0, PLOT_BOTTOM = 6032.0;
inline constexpr double PLOT_WIDTH = PLOT_RIGHT - PLOT_LEFT;   // 7640
inline constexpr double PLOT_HEIGHT = PLOT_BOTTOM - PLOT_TOP;  // 4784
inline constexpr double POLAR_CENTRE_X = 5120.0, POLAR_CENTRE_Y = 3640.0, POLAR_RADIUS = 2560.0;
inline constexpr double MAJOR_TICK_LENGTH = 240.0, MINOR_TICK_LENGTH = 80.0;

// The direction of angle zero on a theta axis at AXIS_POSITION 1..4 (bottom, top, left, right), in
// radians on the screen (y growing downward): 3 pi / 2, pi / 2, pi, 0.
double theta_angle_zero(int32_t AXIS_POSITION);

// Ticks beyond this number on one axis cannot be drawn: such an axis is refused.
inline constexpr double MAX_AXIS_TICKS = 10000.0;

// Draws frame, titles and axes into the active window (the chart's window). NAXES axis records of
// AXES: 2 to 4 on bar, line and XY charts, one R and one Theta axis on a polar chart. NSERIES sizes
// the legend. On success FRAMES_DRAWN advances by 1 and SERIES_DECLARED by NSERIES; on failure the
// record is unchanged and what was drawn before the failure stays. The axes are checked before any
// of them is drawn: a bound, increment or tick count that cannot be drawn (not finite, empty, more
// than MAX_AXIS_TICKS ticks, MINOR_DIVISIONS below 1), a position outside 1..4 or a logarithmic
// axis that does not lie above 0 gives CHART_BAD_AXIS.
int32_t DRAW_CHART_FRAME(CHART_RECORD& CHART, int32_t NAXES, std::span<const AXIS_RECORD> AXES, int32_t NSERIES);

// TICK_LABEL_FORMAT: the value in fixed point with `decimals` decimals, right-aligned in 10
// characters (10 asterisks when it does not fit, or when `decimals` lies outside 0..99), then 6
// blanks.
std::string tick_label(double value, int32_t decimals);

}  // namespace charting

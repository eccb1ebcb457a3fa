#pragma once
// What the frame and the series routines draw with: the chart's viewport and its coordinate system
// CHART_SPACE, the line styles with their thick variants, the six chart fonts, and texts centred,
// aligned, rotated or stacked in chart coordinates. Everything draws into the calling thread's
// active window through the window layer.
//
// CHART_SPACE: x 0..10240 from left to right and y 0..7680 from top to bottom across the chart's
// viewport, whatever its size in pixels. SX and SY are the chart units per pixel across and down
// (16 and 16 at the default 640 x 480 viewport).

#include <cstdint>
#include <string_view>

#include "charting/records.h"

namespace charting {

inline constexpr double CHART_WIDTH = 10240.0;
inline constexpr double CHART_HEIGHT = 7680.0;

struct PixelScale {
    float SX = 16.0f;
    float SY = 16.0f;
};
// SX = 10240 / (VIEWPORT_X2 - VIEWPORT_X1 + 1), SY = 7680 / (VIEWPORT_Y2 - VIEWPORT_Y1 + 1).
PixelScale pixel_scale(const CHART_RECORD& CHART);

// Prepares the active window: resets its layout before the first frame when DEFAULT_LAYOUT_FIRST,
// checks that the viewport lies in the window, clears and fills the viewport with
// BACKGROUND_COLOUR, makes the masks solid, leaves CHART_COLOUR as the drawing colour and maps the
// viewport onto CHART_SPACE. False (nothing drawn) when the layout cannot be reset or read, or the
// viewport does not fit (a right or bottom edge equal to the width or height is accepted).
bool SETUP_CHART_WINDOW(const CHART_RECORD& CHART);
// Applies a layout whose every number is -1 and whose title is empty to the active window.
bool RESET_WINDOW_LAYOUT();

// Line types 1..10: 1 solid, 2 0xEEEE, 3 0xECEC, 4 0xECCC, 5 dotted 0xAAAA; 6..10 the same masks,
// thick. Any other type applies no mask. True when the type is thick.
bool SET_LINE_STYLE(int32_t LINE_TYPE);
// A line in the drawing colour; a thick one is drawn three times, 16 units apart (across the line:
// in y for horizontal and flat lines, in x for vertical and steep ones).
void DRAW_STYLED_LINE(int32_t LINE_TYPE, double X1, double Y1, double X2, double Y2);
// A circle of radius R, CONTROL 2 outline or 3 filled; thick: a second one of radius R + 16.
void DRAW_STYLED_CIRCLE(double CX, double CY, double R, int32_t LINE_TYPE, int32_t CONTROL);
void MOVE_TO_CHART_POINT(double X, double Y);

// Fonts 1..6 (any other index: font 1):
//   1 "t'Courier New Greek'h24w10b"   2 "t'Courier New Greek'h20w9b"
//   3 "t'Times New Roman Greek'h26w11b"   4 "t'Times New Roman Greek'h16w8b"
//   5 "t'Arial Greek'h24w12b"   6 "t'Arial Greek'h14w6b"
// The result of CHOOSE_FONT: the font number from 1, or -1 with the previous font kept.
int32_t SELECT_CHART_FONT(int32_t FONT_INDEX);
// The font spec of an index, as SELECT_CHART_FONT passes it (50 characters, blank-padded).
std::string_view chart_font_spec(int32_t FONT_INDEX);
// Height in pixels of the current font (16 when a rotatable font reports none).
int32_t CHART_TEXT_HEIGHT();
// Length in pixels of the text along its writing direction; stacked: the characters up to the last
// non-blank one, each one font height.
int32_t CHART_TEXT_EXTENT(std::string_view TEXT, bool STACKED);

// The text without its leading and trailing blanks, its box centred in XA..XB x YA..YB (a box with
// XA = XB or YA = YB centres it on that x or y). The pen is the top-left corner of the text.
void DRAW_CENTRED_TEXT(float SX, float SY, double XA, double XB, double YA, double YB, std::string_view TEXT);
// The trimmed text ending at X (right-aligned) or starting at X, centred between YA and YB.
void DRAW_SIDE_TEXT(float SX, float SY, double X, bool RIGHT_ALIGN, double YA, double YB, std::string_view TEXT);
// The trimmed text rotated to read upward, centred in the box; with a font that cannot be rotated,
// stacked character below character. Leaves the text angle at 0.
void DRAW_VERTICAL_TEXT(float SX, float SY, double XA, double XB, double YA, double YB, std::string_view TEXT);
// The same, its right side (the characters' bottoms) at X when right-aligned, else its left at X.
void DRAW_VERTICAL_SIDE_TEXT(float SX, float SY, double X, bool RIGHT_ALIGN, double YA, double YB,
                             std::string_view TEXT);
// The characters one below the other from the pen downward, each centred in the font's cell width.
void DRAW_STACKED_TEXT(std::string_view TEXT);

// The text without leading and trailing blanks (empty when all blank).
std::string_view trimmed(std::string_view text);

}  // namespace charting

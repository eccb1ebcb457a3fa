#pragma once
// How the display routines speak to the planner: message boxes built in MSG_TEXT and MSG_CAPTION,
// the box for a dialog template that cannot be found, lines of text in a window, and the wait for
// a right-button press in the information window.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace display {

// The font of the chart front-ends' notices and statistics in the information window.
inline constexpr std::string_view NOTICE_FONT = "t'Arial Greek'h19w8i";

// One line of text in a window: the pen position in pixels and the text.
struct TextLine {
    int32_t x, y;
    std::string_view text;
};
// Each text drawn with the pen at its place, in the active window's current font and colour.
void draw_lines(std::initializer_list<TextLine> lines);

// MSG_TEXT and MSG_CAPTION := the literals; then the box with that style.
void show_box(std::string_view text, std::string_view caption, int32_t style);

// " Προσοχή δεν βρίσκεται το ανάλογο πλαίσιο ", a warning box.
void show_dialog_missing();

// The information window made the active window, then one right-button press there, whatever the
// key state.
void await_right_press_in_info();

}  // namespace display

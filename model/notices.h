#pragma once
// How the model's actions speak to the planner: message boxes built in MSG_TEXT and MSG_CAPTION,
// and short notices drawn in the information window for a fixed time.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "display/notices.h"

namespace model {

// MSG_TEXT and MSG_CAPTION := the literals; then the box, with MSG_WARNING or MSG_INFO.
using display::show_box;

// The text and caption of a warning box, as literals.
struct Box {
    std::string_view text, caption;
};
// The box with MSG_WARNING.
void show_warning(const Box& box);

// One line of a notice: the pen position (pixels of the information window) and the text.
using NoticeLine = display::TextLine;

// In the information window (INFO_UNIT): the font "t'Arial Greek'h21w9i", the whole surface
// cleared, the drawing colour `colour` (a palette index; -1 keeps the window's own), the lines,
// the pause, and the surface cleared again.
void show_notice(std::initializer_list<NoticeLine> lines, int32_t colour, int32_t pause_ms);

}  // namespace model

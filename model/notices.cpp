/*
 * Wraps the display layer's boxes and text lines for the model's warnings and timed notices in the
 * information window.
 */
#include "model/notices.h"

#include "platform/core/window_ops.h"
#include "state/flags.h"

namespace model {

void show_warning(const Box& box) { show_box(box.text, box.caption, win::MSG_WARNING); }

void show_notice(std::initializer_list<NoticeLine> lines, int32_t colour, int32_t pause_ms) {
    win::ACTIVATE_WINDOW_UNIT(state::INFO_UNIT);
    win::CHOOSE_FONT("t'Arial Greek'h21w9i");
    win::CLEAR_WINDOW(0);
    if (colour >= 0) win::SET_DRAW_COLOUR(colour);
    display::draw_lines(lines);
    win::PAUSE_MS(pause_ms);
    // Clearing again leaves the window empty once the pause ends.
    win::CLEAR_WINDOW(0);
}

}  // namespace model

/*
 * Thin helpers over the window layer: a message box whose texts go through the shared message
 * buffers first, pen-placed lines of text, the warning for a dialog template that cannot be found,
 * and a blocking wait for a right press in the information window.
 */
#include "display/notices.h"

#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/messages.h"

namespace display {

void show_box(std::string_view text, std::string_view caption, int32_t style) {
    state::set_messages(text, caption);
    // The box reads back the shared buffers, not the arguments.
    win::SHOW_MESSAGE(state::msg_text(), state::msg_caption(), style);
}

void draw_lines(std::initializer_list<TextLine> lines) {
    for (const TextLine& line : lines) {
        win::MOVE_PEN(line.x, line.y);
        win::DRAW_TEXT(line.text);
    }
}

void show_dialog_missing() {
    show_box(" Προσοχή δεν βρίσκεται το ανάλογο πλαίσιο ", " Ατυχής η έρευνα για το πλαίσιο ", win::MSG_WARNING);
}

void await_right_press_in_info() {
    win::ACTIVATE_WINDOW_UNIT(state::INFO_WINDOW);
    int32_t key_state = 0, x = 0, y = 0;
    win::AWAIT_MOUSE_EVENT(win::MOUSE_RIGHT_DOWN, key_state, x, y);
}

}  // namespace display

#include "model/notices.h"

#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/messages.h"

namespace model {

void show_box(std::string_view text, std::string_view caption, int32_t style) {
    state::set_messages(text, caption);
    win::SHOW_MESSAGE(state::msg_text(), state::msg_caption(), style);
}

void show_warning(const Box& box) { show_box(box.text, box.caption, win::MSG_WARNING); }

void show_notice(std::initializer_list<NoticeLine> lines, int32_t colour, int32_t pause_ms) {
    win::ACTIVATE_WINDOW_UNIT(state::INFO_UNIT);
    win::CHOOSE_FONT("t'Arial Greek'h21w9i");
    win::CLEAR_WINDOW(0);
    if (colour >= 0) win::SET_DRAW_COLOUR(colour);
    for (const NoticeLine& line : lines) {
        win::MOVE_PEN(line.x, line.y);
        win::DRAW_TEXT(line.text);
    }
    win::PAUSE_MS(pause_ms);
    win::CLEAR_WINDOW(0);
}

}  // namespace model

#pragma once
// The text and caption of the next message box: a NUL-terminated literal, blank-padded to 500
// characters.

#include <string_view>

#include "platform/core/fixed_text.h"

namespace state {

inline constexpr int MSG_LENGTH = 500;
inline core::FixedText<MSG_LENGTH> MSG_TEXT;
inline core::FixedText<MSG_LENGTH> MSG_CAPTION;

// Both buffers emptied: a NUL followed by blanks.
void clear_messages();
// Both buffers set from literals.
void set_messages(std::string_view text, std::string_view caption);
// The parts before the NUL, as SHOW_MESSAGE takes them.
std::string_view msg_text();
std::string_view msg_caption();

}  // namespace state

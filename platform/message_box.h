#pragma once
// Internal: the boxes, and the Yes/No box of STOP_PROGRAM.

#include <cstdint>
#include <memory>
#include <string>

class QMessageBox;

namespace platform {

// The room a title bar needs beside its caption for the window manager's buttons.
constexpr int kTitleButtons = 150;

// A box over the frame, modal for the whole program, with the style's icon and an OK button (Yes and
// No, No the default, for `yes_no`); at least as wide as its caption measured in the application's
// font plus kTitleButtons.
std::unique_ptr<QMessageBox> message_box(const std::string& text, const std::string& caption, int32_t style,
                                         bool yes_no = false);

constexpr int32_t kYes = 6, kNo = 7;
// A Yes/No box with the exclamation icon, No the default; returns kYes or kNo.
int32_t ask_yes_no(const std::string& text, const std::string& caption);

}  // namespace platform

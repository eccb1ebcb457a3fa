#pragma once
// Internal: the Yes/No box of STOP_PROGRAM.

#include <cstdint>
#include <string>

namespace platform {

constexpr int32_t kYes = 6, kNo = 7;
// A Yes/No box with the exclamation icon, No the default; returns kYes or kNo.
int32_t ask_yes_no(const std::string& text, const std::string& caption);

}  // namespace platform

#pragma once
// The built-in commands of the menu (exit, selection, copy, paste, size to fit, full screen) and the
// dispatch of menu commands. Internal to `platform`.

#include <cstdint>

namespace platform {

// Runs a built-in command now, on the GUI thread.
void run_builtin_command(int32_t command);
// Check marks of the items bound to CMD_SIZE_TO_FIT follow the focus window.
void update_size_to_fit_mark(bool on);
// Grays every menu item bound to a program routine (STOP_PROGRAM).
void gray_program_items();

}  // namespace platform

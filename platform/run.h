#pragma once
// The program's start: the window layer creates the application and an empty menu bar, calls
// `initial_settings` to fill it (a false result is reported in an error box), shows the frame,
// starts the main-program thread running `main_program`, and runs the message loop until the frame
// is destroyed. Returns the process exit code.

#include <functional>

namespace platform {

int run_program(int argc, char** argv, const std::function<bool()>& initial_settings,
                const std::function<void()>& main_program);

}  // namespace platform

#pragma once
// The program's start: the window layer creates the application and an empty menu bar, calls
// `initial_settings` to fill it (a false result is reported in an error box), shows the frame,
// starts the main-program thread running `main_program`, and runs the message loop until the frame
// is destroyed. Returns the process exit code.

#include <functional>

namespace platform {

int run_program(int argc, char** argv, const std::function<bool()>& initial_settings,
                const std::function<void()>& main_program);

// Runs `f` on the GUI thread (at once when called there) and returns when it is done; for the main
// program's writes to state that the GUI thread's routines own.
void on_gui_thread(const std::function<void()>& f);

// The main program's idle state: the calling thread stays here, touching no window, until the
// process ends. Never returns.
[[noreturn]] void idle_forever();

}  // namespace platform

#pragma once
// Ending the program's work from code that knows nothing of windows. The window part of the layer
// installs the real handlers at start-up (and the automation hook its observable ones in tests);
// without them STOP_PROGRAM and a record failure print to standard error and exit.

#include <functional>
#include <string>

namespace core {

// STOP_PROGRAM: ends the program's work at once and never returns (every unit is closed, the menu
// items of program routines are grayed, then the exit mode of SET_EXIT_MODE applies).
[[noreturn]] void STOP_PROGRAM();

// A record operation that failed without an I/O status: the message names the error; the program
// ends after it has been shown.
[[noreturn]] void report_io_failure(const std::string& message);

// Handlers. Each must not return (throwing is allowed: the automation hook throws to unwind).
void set_stop_handler(std::function<void()> handler);
void set_io_failure_handler(std::function<void(const std::string&)> handler);

}  // namespace core

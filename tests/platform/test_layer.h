#pragma once
// The layer alone in test mode, with a small menu bar: menu 1 "&Test" holds item 1 "&Run", which
// calls whatever routine the test sets, item 2 "&Exit" (CMD_EXIT) and item 3 "&Fit"
// (CMD_SIZE_TO_FIT).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace testing_layer {

// Starts the layer (once per process) with the test menu and no main program.
void start();
// The routine of menu item 1.1; it receives CHECKED.
void set_routine(std::function<void(int32_t checked)> routine);
// Chooses item 1.1 as the user would; true when delivered.
bool run_routine();
// Opens a window unit with the given surface size and makes it active (colours: black background,
// white drawing colour, as every new window).
void open_window(int32_t unit, int width = 200, int height = 100, const std::string& title = "test window");
// The recorded events of one kind, in order.
std::vector<automation::Event> events_of(automation::Event::Kind kind);

}  // namespace testing_layer

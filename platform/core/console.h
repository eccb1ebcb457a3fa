#pragma once
// Units 0, 5 and 6 without a file of their own write to the console sink: in the program, the
// default window (the first child window opened) shows each record as a text line. Without a sink
// (unit tests of Qt-free code) the records are kept in a list that a test can read and clear.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

bool is_console_unit(int unit);  // 0, 5 or 6

void set_console_sink(std::function<void(std::string_view record)> sink);

// Records written while no sink was installed, in order.
std::vector<std::string> console_records();
void clear_console_records();

// Writes one record to the sink (or the list).
void console_write(std::string_view record);

}  // namespace core

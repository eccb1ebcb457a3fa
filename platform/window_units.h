#pragma once
// Internal: hands the unit table's window records and the console units to the windows.

namespace platform {

void install_window_unit_handlers();

}  // namespace platform

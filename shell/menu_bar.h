#pragma once
// The menu bar of the program.

namespace shell {

// Fills the frame's menu bar; returns the result of the last item appended.
bool INITIALSETTINGS();

}  // namespace shell

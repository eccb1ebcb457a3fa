#pragma once
// Internal: hands the unit table's window records and the console units to the windows, and
// passes the keyboard between them.

namespace platform {

class ChildWindow;

void install_window_unit_handlers();

// Makes the window the frame's active child and gives its view the keyboard focus, without
// activating the frame itself (another application keeps its focus). nullptr: no child window
// holds the focus any more.
void give_keyboard(ChildWindow* window);
// Whether the frame's focus is on a window that the program has open and shown.
bool keyboard_on_live_window();

}  // namespace platform

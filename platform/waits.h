#pragma once
// Input that reaches a child window, handed to the waits that are pending on it. Internal.

#include <QPoint>
#include <QString>

#include <cstdint>

namespace platform {

class ChildWindow;

// A mouse event of the user in a window (event bit, key-state bits, surface pixel).
void mouse_input(ChildWindow* window, int32_t event, int32_t key_state, QPoint surface_pos);
// Keyboard input for a window: printable text, "\b", "\r" (Enter), taken only while a line read
// waits on the window; Ctrl+C is the Exit command.
void key_input(ChildWindow* window, const QString& text);
// Waits pending on a window that closes end without an answer (the window is gone).
void window_gone(ChildWindow* window);
// PAUSE_MS on the GUI thread (the real pause).
void hold_gui_thread(int32_t ms);

}  // namespace platform

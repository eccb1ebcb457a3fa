#pragma once
// Helpers for the cases that need a real X server with a window manager (the "xserver" group, run
// by scripts/with_xserver.sh on the xcb platform): the screen as the server's framebuffer holds it,
// the user's hand through xdotool, and the program's own widgets.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <string>
#include <vector>

class QMainWindow;
class QWidget;

namespace desktop {

// True when an X server is at hand (DISPLAY is set).
bool have_display();

// The whole screen as the X server's framebuffer holds it now (the file named by
// DROVENA_FRAMEBUFFER, which Xvfb keeps up to date); a null image when there is none.
QImage framebuffer();

// Keeps the screen as a picture in the build tree's artefacts folder (when a case fails, to see why).
void keep_screen(const std::string& name);

// Runs a program with the arguments (no shell), its output discarded; true when it ended with
// status 0 within the time. A program still running then is killed.
bool run(const std::vector<std::string>& argv, std::chrono::milliseconds limit = std::chrono::seconds(30));
// xdotool with the arguments, as the user's mouse and keyboard.
bool xdotool(const std::vector<std::string>& args);

// The share of the pixels of `area` (screen coordinates) where `screen` shows `picture`, whose
// top-left corner stands at `picture_at` on the screen; channels may differ by a few units.
double agreement(const QImage& screen, const QImage& picture, QPoint picture_at, QRect area);

// The program's frame, when it is open.
QMainWindow* frame();
// The viewport of the child window titled `title`, or nullptr.
QWidget* child_view(const std::string& title);

}  // namespace desktop

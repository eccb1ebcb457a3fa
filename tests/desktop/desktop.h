#pragma once
// Helpers for the cases that need a real X server with a window manager (the "xserver" group, run
// by scripts/with_xserver.sh on the xcb platform): the screen as the server's framebuffer holds it,
// the user's hand through xdotool, and the program's own widgets.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <string>
#include <thread>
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

// True once `done()` holds, checked every 50 ms; false when it still does not after the time.
template <class Done>
bool within(std::chrono::milliseconds limit, Done done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The user's hand. Keys and clicks go through the X server's test extension, to whatever window
// has the focus or lies under the pointer, as a person's do. Windows are found by their titles;
// the frame's child windows are no windows of the X server, only the frame and the boxes are.

inline const char* const kFrame = "Ειδικές Εφαρμογές";  // the frame's caption

// Waits until a window of that title is shown.
bool wait_for(const char* window);
// Moves the pointer to (x, y) in the window of that title, once it is shown.
bool point_into(const char* window, int x, int y);
// Presses the keys one after the other, then waits `then_wait` seconds.
bool press(std::vector<std::string> keys, const char* then_wait = "0.3");
// A left click where the pointer is, then a wait of `then_wait` seconds.
bool click(const char* then_wait);
// Opens the first menu with a click, moves to the menu at `title` with Right and chooses its
// `item`-th item (separators not counted) with Down, then waits `seconds`. A menu reached with
// Right opens with its first item selected; the clicked one with none.
bool choose(int title, int item, const char* seconds);

// The share of the pixels of `area` (screen coordinates) where `screen` shows `picture`, whose
// top-left corner stands at `picture_at` on the screen; channels may differ by a few units.
double agreement(const QImage& screen, const QImage& picture, QPoint picture_at, QRect area);

// The program's frame, when it is open.
QMainWindow* frame();
// The viewport of the child window titled `title`, or nullptr.
QWidget* child_view(const std::string& title);

}  // namespace desktop

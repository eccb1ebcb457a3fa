/*
 * Gives the desktop cases their view of the X server and their hand on it. The screen comes from
 * the XWD file Xvfb keeps, decoded into a QImage that agreement compares pixel by pixel with
 * widget grabs. Mouse and keyboard go through xdotool, started by run with a time limit, and
 * choose builds menu key sequences on top of point_into, click and press. The program's own
 * widgets are found through QApplication's top-level widgets.
 */
#include "tests/desktop/desktop.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace desktop {
namespace {

// Reads the 32-bit big-endian header field number `field`, which starts at byte field * 4. For
// example, the bytes 00 00 01 00 give 256. The caller must have checked that the bytes reach that
// far.
uint32_t card32(const std::vector<unsigned char>& bytes, std::size_t field) {
    const std::size_t at = field * 4;
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Counts the zero bits below a mask's lowest set bit, so masked channel bits can be shifted down
// to 0..255. For example, 0x00FF0000 gives 16. A zero mask gives 0.
int shift_of(uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

// An empty DISPLAY counts as no display, the same as an unset one.
bool have_display() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The file is an XWD image: a header of 32-bit big-endian fields, the colour map, then the rows.
QImage framebuffer() {
    const char* path = std::getenv("DROVENA_FRAMEBUFFER");
    if (path == nullptr) return {};
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 100 bytes cover every header field read below, the last being field 19 at bytes 76..79.
    if (bytes.size() < 100) return {};
    const uint32_t header_size = card32(bytes, 0), width = card32(bytes, 4), height = card32(bytes, 5);
    const uint32_t byte_order = card32(bytes, 7), bits_per_pixel = card32(bytes, 11), bytes_per_line = card32(bytes, 12);
    const uint32_t red = card32(bytes, 14), green = card32(bytes, 15), blue = card32(bytes, 16);
    const uint32_t colours = card32(bytes, 19);
    // Each colour map entry takes 12 bytes, and the pixel rows begin after the header and the
    // whole map.
    const std::size_t start = header_size + std::size_t{colours} * 12;
    // Only 32-bit pixels are decoded, and the file must hold every row of bytes_per_line bytes;
    // otherwise a null image is returned.
    if (bits_per_pixel != 32 || bytes.size() < start + std::size_t{bytes_per_line} * height) return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = bytes.data() + start + std::size_t{y} * bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + std::size_t{x} * 4;
            // A byte order of 0 means the least significant byte comes first in each pixel.
            const uint32_t v = byte_order == 0 ? uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24
                                               : uint32_t{p[3]} | uint32_t{p[2]} << 8 | uint32_t{p[1]} << 16 | uint32_t{p[0]} << 24;
            // Each channel is its mask's bits moved down to bit 0. For example, with a red mask of
            // 0x00FF0000, v = 0x00123456 gives red 0x12.
            out[x] = qRgb(static_cast<int>((v & red) >> shift_of(red)), static_cast<int>((v & green) >> shift_of(green)),
                          static_cast<int>((v & blue) >> shift_of(blue)));
        }
    }
    return image;
}

void keep_screen(const std::string& name) {
    const QImage screen = framebuffer();
    if (screen.isNull()) return;
    // Makes the artefacts folder on first use. Nothing is written when no framebuffer can be read.
    std::filesystem::create_directories(DROVENA_ARTEFACT_DIR);
    screen.save(QString::fromStdString(std::string(DROVENA_ARTEFACT_DIR) + "/" + name + ".png"), "PNG");
}

bool run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null; standard error stays the caller's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks args[0] up in PATH, and the child gets this process's environment.
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // With WNOHANG the call returns 0 while the child still runs, so the loop polls every 10
        // ms until the deadline.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() > end) {
            // A child past the deadline is killed and then reaped, so it never lingers as a
            // zombie.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
}

bool wait_for(const char* window) { return xdotool({"search", "--sync", "--onlyvisible", "--name", window}); }

bool point_into(const char* window, int x, int y) {
    return xdotool({"search", "--sync", "--onlyvisible", "--name", window, "mousemove", "--window", "%1",
                    std::to_string(x), std::to_string(y), "sleep", "0.1"});
}

bool press(std::vector<std::string> keys, const char* then_wait) {
    keys.insert(keys.begin(), "key");
    keys.insert(keys.end(), {"sleep", then_wait});
    return xdotool(keys);
}

bool click(const char* then_wait) { return xdotool({"click", "1", "sleep", then_wait}); }

// Clicks the first menu title at (30, 9) in the frame. A menu reached with Right already has its
// first item selected, so it needs one Down fewer. For example, choose(3, 2, ...) sends Right,
// Right, Down, Return, while choose(1, 1, ...) sends Down, Return.
bool choose(int title, int item, const char* seconds) {
    if (!point_into(kFrame, 30, 9) || !click("0.5")) return false;
    std::vector<std::string> keys;
    for (int i = 1; i < title; ++i) keys.push_back("Right");
    for (int i = title > 1 ? 1 : 0; i < item; ++i) keys.push_back("Down");
    keys.push_back("Return");
    return press(keys, seconds);
}

double agreement(const QImage& screen, const QImage& picture, QPoint picture_at, QRect area) {
    // Only the pixels both images cover are compared. An empty overlap gives 0.0, which also
    // avoids dividing by zero.
    area &= screen.rect();
    area &= QRect(picture_at, picture.size());
    if (area.isEmpty()) return 0.0;
    long same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb a = screen.pixel(x, y), b = picture.pixel(x - picture_at.x(), y - picture_at.y());
            // A pixel matches when each channel differs by at most 4. For example, 1990 matching
            // pixels of a 100 x 20 area give 0.995.
            if (std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 && std::abs(qBlue(a) - qBlue(b)) <= 4)
                ++same;
        }
    }
    return static_cast<double>(same) / (static_cast<double>(area.width()) * area.height());
}

QMainWindow* frame() {
    // Returns the first QMainWindow among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) return main;
    return nullptr;
}

QWidget* child_view(const std::string& title) {
    auto* main = frame();
    if (!main) return nullptr;
    for (auto* sub : main->findChildren<QMdiSubWindow*>()) {
        // Titles must match exactly. The first matching subwindow that holds a scroll area gives
        // the result.
        if (sub->windowTitle() != QString::fromStdString(title)) continue;
        if (auto* area = sub->findChild<QAbstractScrollArea*>()) return area->viewport();
    }
    return nullptr;
}

}  // namespace desktop

// Child windows bound to unit numbers: opening, closing, activating, layouts, and the records that
// the unit table and the console units hand to windows.

#include <QApplication>
#include <QMdiArea>

#include <algorithm>
#include <cstdio>

#include "platform/child_window.h"
#include "platform/core/console.h"
#include "platform/core/fixed_text.h"
#include "platform/core/units.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/qt_text.h"
#include "platform/transcript.h"
#include "platform/window_units.h"

namespace platform {
namespace {

// SET_WINDOW_LAYOUT clips the computed surface width and height to this bound, so a width of 20000
// pixels is set as 16384.
constexpr int kMaxSurface = 16384;  // pixels in either direction

// The record is copied into an owned string, and the lambda uses that copy. When the unit has no
// window by the time the lambda runs, the record is dropped.
void write_to_window(int32_t unit, std::string_view record) {
    const std::string line(record);
    on_gui([&] {
        if (auto* w = window_of(unit)) w->write_line(qtext(line));
    });
}

// Whether the focus widget is the window or lies in it.
bool focus_in(const ChildWindow* w, const QWidget* focus) {
    // A null focus counts as outside every window. isAncestorOf covers the view and any other
    // widget inside the window.
    return focus != nullptr && (focus == w || w->isAncestorOf(focus));
}

// Whether the window is the frame's active child or holds the focus, in the frame or in the
// application.
bool holds_keyboard(ChildWindow* w) {
    // Any one of the three tests is enough. The frame's focus widget and the application's can
    // differ, so both are checked alongside the active subwindow.
    auto* frame = layer().frame;
    return frame->area()->activeSubWindow() == w || focus_in(w, frame->focusWidget()) ||
           focus_in(w, QApplication::focusWidget());
}

// The window that takes the keyboard when the one that held it closes: the default window, else
// the topmost shown child window; nullptr when none is left.
ChildWindow* successor() {
    auto& L = layer();
    auto live = [](ChildWindow* w) { return w != nullptr && w->isVisible(); };
    // The default window is preferred even when another window lies above it in the stacking
    // order.
    if (auto* w = window_of(L.default_unit); live(w)) return w;
    // The list is walked from its end, the topmost, downward. Only a subwindow that is also in the
    // layer's window table and visible is taken, so other subwindows of the area are skipped.
    const auto stacked = L.frame->area()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        for (const auto& [unit, w] : L.windows)
            if (w && w.data() == *it && live(w.data())) return w.data();
    }
    return nullptr;
}

}  // namespace

void give_keyboard(ChildWindow* window) {
    auto* area = layer().frame->area();
    if (window == nullptr) {
        area->setActiveSubWindow(nullptr);
        // With nullptr, the frame's focus widget loses its focus as well, so typed keys reach no
        // child window.
        if (auto* focus = layer().frame->focusWidget()) focus->clearFocus();
        return;
    }
    area->setActiveSubWindow(window);
    // The view, not the subwindow itself, receives the focus; OtherFocusReason marks the focus as
    // set by the program.
    window->view()->setFocus(Qt::OtherFocusReason);
}

bool keyboard_on_live_window() {
    // Only the frame's focus widget is tested. An open but hidden window does not count, so
    // AWAIT_ENTER_LINE moves the focus in that case.
    const QWidget* focus = layer().frame->focusWidget();
    for (const auto& [unit, w] : layer().windows)
        if (w && w->isVisible() && focus_in(w.data(), focus)) return true;
    return false;
}

// Three handlers go to the core: closing a unit closes its window, a record written to a window
// unit becomes a line of that window, and console output goes to the default window, or to stderr
// when no default window is open.
void install_window_unit_handlers() {
    core::set_window_close_handler([](int32_t unit) { win::CLOSE_WINDOW_UNIT(unit); });
    core::set_window_write_handler([](int32_t unit, std::string_view record) { write_to_window(unit, record); });
    core::set_console_sink([](std::string_view record) {
        const std::string line(record);
        on_gui([&] {
            if (auto* w = window_of(layer().default_unit)) {
                w->write_line(qtext(line));
            } else {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
        });
    });
}

}  // namespace platform

namespace win {

using platform::ChildWindow;
using platform::layer;
using platform::on_gui;
using platform::window_of;

int32_t OPEN_WINDOW_UNIT(int32_t unit, std::string_view title) {
    const QString caption = platform::qtext(core::c_text(title));
    return on_gui([&]() -> int32_t {
        auto& L = layer();
        // After the layer has ended, nothing is opened and 0 is still returned; 1 is returned only
        // when the unit is attached to a file.
        if (L.ended) return 0;
        auto* frame = L.frame;
        // An open unit keeps its window: only its title changes, and it becomes the active
        // subwindow and the caller's active unit.
        if (auto* w = window_of(unit)) {
            w->setWindowTitle(caption);
            frame->area()->setActiveSubWindow(w);
            platform::caller().active_unit = unit;
            return 0;
        }
        if (!core::attach_window_unit(unit)) return 1;  // the unit is connected to a file
        // A window from reuse is taken as already in the area; only a new one is added and given
        // kChildFlags.
        auto* w = ChildWindow::reuse(unit, caption);
        if (w == nullptr) {
            w = new ChildWindow(unit, caption);  // owned by the area
            frame->area()->addSubWindow(w);
            w->setWindowFlags(platform::kChildFlags);  // the area adds a system menu, and with it a close button
        }
        w->show();
        frame->fit(w);
        w->move(0, 0);
        frame->area()->setActiveSubWindow(w);
        w->raise();
        L.windows[unit] = w;
        // The first window opened becomes the default unit, which receives console output and is
        // preferred as the keyboard's successor; it stays so until that unit closes.
        if (L.default_unit == 0) L.default_unit = unit;
        platform::caller().active_unit = unit;
        platform::transcript::event(automation::Event::Kind::WindowOpened, unit, 0, caption.toStdString());
        return 0;
    });
}

void CLOSE_WINDOW_UNIT(int32_t unit, std::string_view) {
    on_gui([&] {
        auto& L = layer();
        auto* w = window_of(unit);
        if (!w) return;
        // Asked while the window is still open and active, because the checks read the frame's
        // current focus.
        const bool had_keyboard = platform::holds_keyboard(w);
        // Erased before successor() runs, so the closing window cannot be chosen as its own
        // successor.
        L.windows.erase(unit);
        core::detach_window_unit(unit);
        if (L.default_unit == unit) L.default_unit = 0;
        // When the closed unit was the default, every active unit that pointed to it falls back to
        // 0; otherwise it falls back to the default unit. The GUI and main-program states may be
        // null and are then skipped.
        const int32_t fallback = window_of(L.default_unit) ? L.default_unit : 0;
        for (auto* state : {L.gui_state, L.main_state, &platform::caller()})
            if (state && state->active_unit == unit) state->active_unit = fallback;
        // The keyboard goes to a window that is still there, before this one is hidden or closed
        // (a hidden window would keep the focus and swallow the user's keys).
        if (had_keyboard) platform::give_keyboard(platform::successor());
        w->close_by_program();
    });
}

int32_t ACTIVATE_WINDOW_UNIT(int32_t unit) {
    return on_gui([&]() -> int32_t {
        // Returns 1 only for a unit with a window. Only the caller's active unit changes, not the
        // frame's active subwindow or the focus.
        if (!window_of(unit)) return 0;
        platform::caller().active_unit = unit;
        return 1;
    });
}

int32_t GET_ACTIVE_WINDOW_UNIT() {
    // Gives 0 once the active unit's window has closed, even though active_unit still holds the
    // old number.
    return on_gui([] { return window_of(platform::caller().active_unit) ? platform::caller().active_unit : 0; });
}

int32_t GET_FOCUS_WINDOW_UNIT(int32_t& unit) {
    return on_gui([&]() -> int32_t {
        // Uses the frame's active subwindow, not the widget focus. It returns 0 and sets unit, or
        // returns -1 and leaves unit unchanged.
        auto* sub = layer().frame->area()->activeSubWindow();
        for (const auto& [u, w] : layer().windows) {
            if (w && w.data() == sub) {
                unit = u;
                return 0;
            }
        }
        return -1;
    });
}

bool SET_WINDOW_LAYOUT(WINDOW_LAYOUT& layout) {
    bool bad = false;
    // Validation runs on the calling thread. These fields accept -1 or a positive value, and
    // font_size also accepts -2. Each bad field is rewritten to -1 and the call returns false, so
    // a repeated call with the same struct passes.
    for (int16_t* field : {&layout.width, &layout.height, &layout.columns, &layout.rows, &layout.colours}) {
        if (*field == 0 || *field < -1) {
            *field = -1;
            bad = true;
        }
    }
    if (layout.font_size == 0 || layout.font_size < -2) {
        layout.font_size = -1;
        bad = true;
    }
    if (bad) return false;
    const WINDOW_LAYOUT wanted = layout;
    return on_gui([&]() -> bool {
        auto* w = platform::active_window();
        if (!w) return false;
        // An explicit pixel size wins, else the count times the cell size, else the derived
        // default. For example, width -1 and columns 150 give 150 * kCellWidth before the clip.
        const int width = wanted.width > 0 ? wanted.width
                          : wanted.columns > 0 ? wanted.columns * platform::kCellWidth
                                               : platform::kDerivedWidth;
        const int height = wanted.height > 0 ? wanted.height
                           : wanted.rows > 0 ? wanted.rows * platform::kCellHeight
                                             : platform::kDerivedHeight;
        const int sw = std::min(width, platform::kMaxSurface);
        const int sh = std::min(height, platform::kMaxSurface);
        w->set_surface_size(sw, sh);
        WINDOW_LAYOUT& now = w->layout;
        now.width = static_cast<int16_t>(sw);
        now.height = static_cast<int16_t>(sh);
        // A requested count is stored as given even when the clip made the surface smaller;
        // otherwise the count comes from the clipped size by integer division.
        now.columns = static_cast<int16_t>(wanted.columns > 0 ? wanted.columns : sw / platform::kCellWidth);
        now.rows = static_cast<int16_t>(wanted.rows > 0 ? wanted.rows : sh / platform::kCellHeight);
        // Colours default to 256 when not given.
        now.colours = wanted.colours > 0 ? wanted.colours : int16_t{256};
        now.font_size = wanted.font_size;
        const std::string_view title = core::c_text(wanted.title);
        // An empty title leaves the stored title and the caption as they were.
        if (!title.empty()) {
            now.title = std::string(title);
            w->setWindowTitle(platform::qtext(title));
            platform::transcript::title(w->record(), now.title);
        }
        layer().frame->fit(w);
        platform::transcript::layout(w->record(), now);
        return true;
    });
}

bool GET_WINDOW_LAYOUT(WINDOW_LAYOUT& layout) {
    return on_gui([&]() -> bool {
        auto* w = platform::active_window();
        if (!w) return false;
        // On false, the caller's layout is left untouched.
        layout = w->layout;
        return true;
    });
}

RECT GET_WINDOW_OUTER_RECT(int32_t unit) {
    return on_gui([&]() -> RECT {
        auto* w = window_of(unit);
        if (!w) return {};
        const QRect g = w->geometry();
        // The geometry is in the area viewport's coordinates; only the top-left is mapped to the
        // screen, and the size is added to it. A unit without a window gives an all-zero RECT.
        const QPoint tl = layer().frame->area()->viewport()->mapToGlobal(g.topLeft());
        return {tl.x(), tl.y(), tl.x() + g.width(), tl.y() + g.height()};
    });
}

}  // namespace win

// Waits for the user: a mouse event in the active window, a line ended with Enter, and pauses.
//
// A wait on the GUI thread runs a nested event loop, so menu routines can run meanwhile; a wait of
// the main-program thread blocks that thread until the GUI thread hands it the answer. In test mode
// a wait first performs the next queued user action, then takes a queued or automatic answer.

#include "platform/waits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

#include "platform/child_window.h"
#include "platform/core/window_ops.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/transcript.h"
#include "platform/window_units.h"

namespace platform {
namespace {

struct Wait {
    enum class Kind { Mouse, Enter } kind;
    QPointer<ChildWindow> window;
    int32_t mask = 0;
    bool done = false;
    bool gone = false;  // the window closed meanwhile
    MouseAnswer mouse;
    QString line;
    QEventLoop* loop = nullptr;  // a wait of the GUI thread
    std::mutex mutex;            // a wait of the main-program thread
    std::condition_variable cv;
};

std::vector<std::shared_ptr<Wait>>& pending() { return immortal<std::vector<std::shared_ptr<Wait>>>(); }

void complete(Wait& w) {
    {
        std::lock_guard lock(w.mutex);
        w.done = true;
    }
    if (w.loop) w.loop->quit();
    w.cv.notify_all();
}

void forget(const std::shared_ptr<Wait>& w) {
    auto& p = pending();
    p.erase(std::remove(p.begin(), p.end(), w), p.end());
}

// The innermost pending wait of that kind on the window.
Wait* waiting(ChildWindow* window, Wait::Kind kind, int32_t event = 0) {
    auto& p = pending();
    for (auto it = p.rbegin(); it != p.rend(); ++it) {
        Wait& w = **it;
        if (w.done || w.kind != kind || w.window != window) continue;
        if (kind == Wait::Kind::Mouse && !(w.mask & event)) continue;
        return &w;
    }
    return nullptr;
}

// Blocks the calling thread until the wait is answered.
void block(const std::shared_ptr<Wait>& w) {
    if (is_gui_thread()) {
        if (!w->done) {
            QEventLoop loop;
            w->loop = &loop;
            loop.exec();
            w->loop = nullptr;
        }
        forget(w);
    } else {
        std::unique_lock lock(w->mutex);
        w->cv.wait(lock, [&] { return w->done; });
        lock.unlock();
        on_gui([&] { forget(w); });
    }
}

// Test mode: the automatic answer to a mouse wait: a left press with key state 1 when the mask
// allows it, otherwise the first requested event with the button it names.
MouseAnswer automatic_mouse(int32_t mask) {
    static constexpr std::pair<int32_t, int32_t> events[] = {
        {win::MOUSE_LEFT_DOWN, win::KEY_LEFT},  {win::MOUSE_LEFT_UP, 0},        {win::MOUSE_LEFT_DOUBLE, win::KEY_LEFT},
        {win::MOUSE_RIGHT_DOWN, win::KEY_RIGHT}, {win::MOUSE_RIGHT_UP, 0},       {win::MOUSE_RIGHT_DOUBLE, win::KEY_RIGHT},
        {win::MOUSE_MOVE, 0},
    };
    for (const auto& [event, key] : events)
        if (mask & event) return {event, key, 0, 0};
    return {};
}

// Test mode: answers a wait registered as pending.
void answer_in_test(const std::shared_ptr<Wait>& w) {
    auto& L = layer();
    struct Forget {
        const std::shared_ptr<Wait>& w;
        ~Forget() { forget(w); }
    } forget_on_exit{w};
    perform_user_action();
    if (w->done || w->gone) return;
    if (w->kind == Wait::Kind::Mouse) {
        while (!L.mouse_answers.empty()) {
            const MouseAnswer a = L.mouse_answers.front();
            L.mouse_answers.pop_front();
            if (a.event & w->mask) {
                w->mouse = a;
                w->done = true;
                return;
            }
        }
        if (!L.auto_answers || w->mask == 0) starve("a mouse wait");
        w->mouse = automatic_mouse(w->mask);
    } else {
        std::string line;
        if (!L.enter_answers.empty()) {
            line = L.enter_answers.front();
            L.enter_answers.pop_front();
        } else if (!L.auto_answers) {
            starve("an Enter wait");
        }
        if (w->window) {
            w->window->type(QString::fromStdString(line));
            w->line = w->window->end_line();
        }
    }
    w->done = true;
}

}  // namespace

void mouse_input(ChildWindow* window, int32_t event, int32_t key_state, QPoint at) {
    Wait* w = waiting(window, Wait::Kind::Mouse, event);
    if (!w) return;
    const QPoint p = at - window->state.viewport.topLeft();
    w->mouse = {event, key_state, p.x(), p.y()};
    complete(*w);
}

// Typing reaches a window's text only while a line read waits on that window; otherwise a key is
// dropped (nothing drawn, no scrolling, nothing kept for a later read). Ctrl+C is the Exit command
// whether or not a read waits. What follows the Return that ends a read is dropped.
void key_input(ChildWindow* window, const QString& text) {
    for (const QChar c : text) {
        if (c == QChar(0x03)) {
            win::RUN_MENU_COMMAND(win::CMD_EXIT);
            continue;
        }
        Wait* read = waiting(window, Wait::Kind::Enter);
        if (!read) continue;
        if (c == QChar('\r') || c == QChar('\n')) {
            read->line = window->end_line();
            complete(*read);
            return;
        }
        window->type(QString(c));
    }
}

void window_gone(ChildWindow* window) {
    for (const auto& w : pending()) {
        if (w->window == window && !w->done) {
            w->gone = true;
            complete(*w);
        }
    }
}

// PAUSE_MS on the GUI thread: the windows show what was drawn and repaint what the window system
// exposes meanwhile (a menu that has just closed, a window moved away); nothing else is handled.
// Input stays queued in the window system, timers and socket notices are left alone, and the
// layer's own work (commands, the main program's calls, child-process and signal notices) waits in
// after_pause. When the time has run, what arrived meanwhile is handled with the layer still
// paused, so menu commands and input of the pause are dropped as before; then the waiting work runs.
void hold_gui_thread(int32_t ms) {
    auto& L = layer();
    const bool was_paused = L.paused;
    L.paused = true;
    for (const auto& [unit, w] : L.windows)
        if (w) w->view()->viewport()->repaint();
    constexpr auto only_the_look = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                   QEventLoop::X11ExcludeTimers;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        QCoreApplication::processEvents(only_the_look);
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(5)));
    }
    if (L.test_mode) {
        transcript::event(automation::Event::Kind::Pause, 0, ms);
        if (L.pause_observer) L.pause_observer(ms);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    L.paused = was_paused;
    run_after_pause();
}

}  // namespace platform

namespace win {

using platform::layer;
using platform::Wait;

int32_t AWAIT_MOUSE_EVENT(int32_t mask, int32_t& key_state, int32_t& x, int32_t& y) {
    auto wait = platform::on_gui([&]() -> std::shared_ptr<Wait> {
        platform::throw_if_ended();
        auto* window = platform::active_window();
        if (!window) return nullptr;
        auto w = std::make_shared<Wait>();
        w->kind = Wait::Kind::Mouse;
        w->window = window;
        w->mask = mask;
        platform::pending().push_back(w);
        if (layer().test_mode) platform::answer_in_test(w);
        return w;
    });
    if (!wait) {
        platform::set_status(-1);
        return 0;
    }
    platform::block(wait);
    return platform::on_gui([&]() -> int32_t {
        platform::throw_if_ended();
        if (wait->gone) return 0;
        key_state = wait->mouse.key_state;
        x = wait->mouse.x;
        y = wait->mouse.y;
        platform::transcript::event(automation::Event::Kind::MouseWait, wait->window ? wait->window->unit() : 0,
                                    wait->mouse.event);
        return wait->mouse.event;
    });
}

void AWAIT_ENTER_LINE(int32_t unit) {
    auto wait = platform::on_gui([&]() -> std::shared_ptr<Wait> {
        platform::throw_if_ended();
        auto* window = platform::window_of(unit);
        if (!window) return nullptr;
        // The line is typed in that window: when the frame's focus is on no window that is open
        // and shown, the focus goes to this one.
        if (!platform::keyboard_on_live_window()) platform::give_keyboard(window);
        // The read's line is what is typed from now on (a read that is still open on the window,
        // outside this one, keeps what it had on the screen but not in this line).
        window->forget_typed();
        auto w = std::make_shared<Wait>();
        w->kind = Wait::Kind::Enter;
        w->window = window;
        platform::pending().push_back(w);
        if (layer().test_mode) platform::answer_in_test(w);
        return w;
    });
    if (!wait) return;
    platform::block(wait);
    platform::on_gui([&] {
        platform::throw_if_ended();
        platform::transcript::event(automation::Event::Kind::EnterWait, unit, 0, wait->line.toStdString());
    });
}

void PAUSE_MS(int32_t ms) {
    auto& L = layer();
    if (L.test_mode && !L.real_pauses) {
        platform::on_gui([&] {
            // The windows show what was drawn, as a repaint would (without Qt's painting).
            if (platform::caller().gui)
                for (const auto& [unit, w] : L.windows)
                    if (w) w->present();
            platform::transcript::event(automation::Event::Kind::Pause, 0, ms);
            if (L.pause_observer) L.pause_observer(ms);
        });
        return;
    }
    if (ms <= 0) return;
    if (!platform::is_gui_thread()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (L.test_mode) platform::on_gui([&] { platform::transcript::event(automation::Event::Kind::Pause, 0, ms); });
        return;
    }
    platform::hold_gui_thread(ms);
}

}  // namespace win

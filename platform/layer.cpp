/*
 * Keeps the window layer's shared state in one never-destroyed Layer and carries work from other
 * threads onto the GUI thread. run_on_gui posts a call to the application object through
 * when_not_paused, then blocks on a condition variable until the GUI thread has run it. While the
 * call runs, a CallerScope holds the calling thread's state, so caller(), active_window and
 * set_status act for that thread; an exception is rethrown on the calling thread. Work that
 * arrives during a pause waits in after_pause until run_after_pause drains it in order.
 * end_program exits the process at once, or in test mode closes units and windows only once and
 * records the exit.
 */
#include "platform/layer.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/child_window.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"
#include "platform/transcript.h"
#include "platform/waits.h"

namespace platform {
namespace {

thread_local ThreadState t_state;
ThreadState* g_caller = nullptr;  // GUI thread only: the thread whose call is being carried out

}  // namespace

ThreadState& this_thread_state() { return t_state; }

ThreadState& caller() {
    // g_caller is only set on the GUI thread, so any other thread always gets its own state.
    if (is_gui_thread() && g_caller) return *g_caller;
    return t_state;
}

bool is_gui_thread() {
    const auto* app = layer().app;
    // Before the application exists every thread counts as the GUI thread, so on_gui then runs
    // calls directly.
    return app == nullptr || QThread::currentThread() == app->thread();
}

CallerScope::CallerScope(ThreadState* state) : saved_(g_caller) { g_caller = state; }
CallerScope::~CallerScope() { g_caller = saved_; }

void run_on_gui(const std::function<void()>& f) {
    // Taken here, on the calling thread; inside the lambda t_state would be the GUI thread's.
    ThreadState* state = &t_state;
    std::exception_ptr error;
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    auto call = [&] {
        {
            CallerScope scope(state);
            try {
                f();
            } catch (...) {
                error = std::current_exception();
            }
        }
        std::lock_guard lock(mutex);
        done = true;
        cv.notify_one();
    };
    // The lambda holds locals by reference; they stay alive because this function does not return
    // until `done` is set.
    QMetaObject::invokeMethod(layer().app, [&] { when_not_paused(call); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex);
    // The predicate covers spurious wakeups; `done` is only written under the mutex.
    cv.wait(lock, [&] { return done; });
    lock.unlock();
    if (error) std::rethrow_exception(error);
}

void when_not_paused(std::function<void()> f) {
    auto& L = layer();
    if (L.paused) L.after_pause.push_back(std::move(f));
    else f();
}

void run_after_pause() {
    auto& L = layer();
    // paused is checked on every turn, so a call that starts a new pause stops the draining and
    // the rest keep waiting.
    while (!L.paused && !L.after_pause.empty()) {
        // Moved out and popped before it runs, so `f` may queue new work without disturbing this
        // entry.
        auto f = std::move(L.after_pause.front());
        L.after_pause.pop_front();
        f();
    }
}

Layer& layer() { return immortal<Layer>(); }

ChildWindow* window_of(int32_t unit) {
    auto& windows = layer().windows;
    const auto it = windows.find(unit);
    return it == windows.end() ? nullptr : it->second.data();
}

ChildWindow* active_window() { return window_of(caller().active_unit); }

void set_status(int32_t status) { caller().graphics_status = status; }

void throw_if_ended() {
    if (layer().test_mode && layer().ended) throw automation::ProgramEnded("the program has ended");
}

bool perform_user_action() {
    auto& L = layer();
    if (L.user_actions.empty()) return false;
    auto action = std::move(L.user_actions.front());
    L.user_actions.pop_front();
    {
        CallerScope scope(L.gui_state);
        action();
    }
    throw_if_ended();
    return true;
}

void starve(const std::string& what) {
    transcript::event(automation::Event::Kind::Starved, 0, 0, what);
    end_program(0);
    throw automation::ProgramEnded("nothing answered " + what);
}

void end_program(int code) {
    auto& L = layer();
    if (!L.test_mode) {
        core::close_all_units();
        core::remove_scratch_folder();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    // A second call in test mode returns here, so the exit is recorded once.
    if (L.ended) return;
    L.ended = true;
    core::close_all_units();
    // The units are copied first because closing a window may change the map being walked.
    std::vector<int32_t> units;
    for (const auto& [unit, window] : L.windows) units.push_back(unit);
    for (int32_t unit : units) win::CLOSE_WINDOW_UNIT(unit);
    core::remove_scratch_folder();
    transcript::event(automation::Event::Kind::Exit, 0, code);
}

}  // namespace platform

#pragma once
// The window layer's own state, shared by its parts: the application, the frame, the child windows
// by unit, the per-thread active window, the test mode and its queues. Internal to `platform`.
//
// Every operation runs on the GUI thread. A call made on another thread (the main program) is
// carried there and waits until it is done (on_gui); the calling thread's state travels with it, so
// each thread keeps its own active window and graphics status.

#include <QPointer>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"

class QApplication;

namespace platform {

class Frame;
class ChildWindow;

struct ThreadState {
    int32_t active_unit = 0;
    int32_t graphics_status = 0;
    bool gui = false;
};

// The state of the thread whose call is being carried out (also while it runs on the GUI thread).
ThreadState& caller();
// The state of the thread running this code.
ThreadState& this_thread_state();
bool is_gui_thread();

// Carries out `f` on the GUI thread for the calling thread and waits for it; exceptions travel back.
// While the GUI thread is paused the call waits for the pause to end.
void run_on_gui(const std::function<void()>& f);

// Runs `f` now on the GUI thread, or, while PAUSE_MS holds it, once the pause has ended: what
// arrives during a pause (commands, the main program's calls, child-process and signal notices)
// waits for its end.
void when_not_paused(std::function<void()> f);
// Runs what waited for the pause, in order of arrival. Called by PAUSE_MS when it ends.
void run_after_pause();
template <class F>
auto on_gui(F&& f) -> decltype(f()) {
    using R = decltype(f());
    if (is_gui_thread()) return f();
    if constexpr (std::is_void_v<R>) {
        run_on_gui([&] { f(); });
    } else {
        std::optional<R> result;
        run_on_gui([&] { result.emplace(f()); });
        return std::move(*result);
    }
}

// Makes `state` the caller while in scope (menu routines and user actions run as the GUI thread).
class CallerScope {
public:
    explicit CallerScope(ThreadState* state);
    ~CallerScope();
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

private:
    ThreadState* saved_;
};

struct MouseAnswer {
    int32_t event = 0, key_state = 0, x = 0, y = 0;
};
struct FileAnswer {
    bool cancel = true;
    std::string path;
    bool read_only = false;
};

struct Layer {
    QApplication* app = nullptr;
    Frame* frame = nullptr;
    std::map<int32_t, QPointer<ChildWindow>> windows;
    int32_t default_unit = 0;
    ThreadState* gui_state = nullptr;
    ThreadState* main_state = nullptr;
    bool started = false;
    bool test_mode = false;
    bool paused = false;     // PAUSE_MS on the GUI thread: commands and input are dropped
    std::deque<std::function<void()>> after_pause;  // work that waits for the pause to end
    bool ended = false;      // the program has ended (test mode; the real program exits at once)
    bool stopped = false;    // STOP_PROGRAM was called (test mode)
    std::atomic<bool> main_idle{false};  // the main program has reached its idle state
    int32_t exit_mode = 1;
    bool menu_failed = false;

    // Test mode: the queues of answers and the user's actions.
    bool auto_answers = true;
    std::deque<int32_t> box_answers;
    std::deque<FileAnswer> file_answers;
    std::deque<MouseAnswer> mouse_answers;
    std::deque<std::string> enter_answers;
    std::deque<std::function<void()>> user_actions;
    std::function<void(int32_t)> pause_observer;
    bool real_pauses = false;          // PAUSE_MS holds the GUI thread as in the program
    bool frame_off_screen = false;     // the frame is never shown (automation::Options)
    bool transcript = true;            // the transcript is kept (automation::Options)
    bool real_program_starts = false;  // START_PROGRAM starts the program as in the program
    std::optional<std::string> resources_folder;  // stands for the installed resources folder
    std::mutex date_mutex;
    std::optional<std::array<int, 3>> fixed_date;  // year, month, day: stands for today
};

Layer& layer();

ChildWindow* window_of(int32_t unit);
// The calling thread's active window, or nullptr.
ChildWindow* active_window();
// Sets the calling thread's graphics status.
void set_status(int32_t status);

// Test mode: performs the next queued user action (on the GUI thread, as the GUI thread); throws
// ProgramEnded when the program has ended meanwhile. True when an action was performed.
bool perform_user_action();
// Test mode: a wait with no answer ends the program (auto answers off). Throws ProgramEnded.
[[noreturn]] void starve(const std::string& what);
// Throws ProgramEnded when the program has ended (test mode).
void throw_if_ended();

// Program end: closes every unit and window, deletes what was opened for deletion, removes the
// scratch folder; the real program then ends the process with `code`, the test mode records it.
void end_program(int code = 0);

// A never-destroyed object: the main-program thread may still be blocked inside the layer when the
// process exits, so nothing it can touch is torn down.
template <class T>
T& immortal() {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* object = ::new (storage) T();
    return *object;
}

}  // namespace platform

// The program's start: application, menu bar, frame, main-program thread, message loop.

#include "platform/run.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cfenv>
#include <chrono>
#include <thread>

#include "platform/child_window.h"
#include "platform/commands.h"
#include "platform/core/window_ops.h"
#include "platform/end_signals.h"
#include "platform/frame.h"
#include "platform/layer.h"
#include "platform/program_stop.h"
#include "platform/startup.h"
#include "platform/window_units.h"

namespace platform {
namespace {

// Division by zero and invalid operations give infinities and not-a-numbers; nothing traps.
void mask_floating_point_exceptions() { fedisableexcept(FE_ALL_EXCEPT); }

// fenv settings belong to each thread, so the new thread masks its own floating-point exceptions.
// The thread's state is handed to the layer through `on_gui`, which returns only when done, so the
// captured reference to `me` is still live when it is used. When `main_program` returns,
// `work_ended` applies the exit mode outside test mode. The thread then idles instead of ending.
void start_main_program(const std::function<void()>& main_program) {
    std::thread([main_program] {
        mask_floating_point_exceptions();
        ThreadState& me = this_thread_state();
        on_gui([&] { layer().main_state = &me; });
        try {
            main_program();
        } catch (const automation::ProgramEnded&) {
            // Test mode: the program ended while the main program was in a wait.
        }
        if (!layer().test_mode) work_ended();
        idle_forever();
    }).detach();
}

}  // namespace

// The order matters: the application comes before any widget; the GUI thread's state is recorded
// before the handlers are installed; the frame exists before `initial_settings` fills its menus;
// and the main program starts only after the frame is shown and `started` is set.
void start_layer(int& argc, char** argv, const std::function<bool()>& initial_settings,
                 const std::function<void()>& main_program, bool test_mode) {
    mask_floating_point_exceptions();
    auto& L = layer();
    L.test_mode = test_mode;
    L.app = new QApplication(argc, argv);  // lives as long as the process
    // Closing child windows or the frame does not by itself end the message loop.
    L.app->setQuitOnLastWindowClosed(false);
    if (!test_mode) install_end_signals();
    ThreadState& gui = this_thread_state();
    gui.gui = true;
    L.gui_state = &gui;
    install_window_unit_handlers();
    install_program_end_handlers();

    L.frame = new Frame();  // lives as long as the process
    QObject::connect(L.frame->area(), &QMdiArea::subWindowActivated, [](QMdiSubWindow* sub) {
        const auto* child = dynamic_cast<ChildWindow*>(sub);
        // A null sub-window (none active) or one that is not a `ChildWindow` clears the mark.
        update_size_to_fit_mark(child && child->size_to_fit);
    });
    // A missing `initial_settings` counts as success.
    const bool menus_ok = initial_settings ? initial_settings() : true;
    if (!menus_ok) {
        L.menu_failed = true;
        win::SHOW_MESSAGE(" Αποτυχία κατά τη δημιουργία των μενού του προγράμματος. ", " Σφάλμα ", win::MSG_STOP);
    }
    if (!L.frame_off_screen) L.frame->show();
    L.started = true;
    if (main_program) start_main_program(main_program);
}

void on_gui_thread(const std::function<void()>& f) { on_gui(f); }

[[noreturn]] void idle_forever() {
    // The flag is set before the first sleep, so the layer can see that the main program has
    // reached its idle state.
    layer().main_idle = true;
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

int run_program(int argc, char** argv, const std::function<bool()>& initial_settings,
                const std::function<void()>& main_program) {
    // Outside test mode, so the end signals are installed and `work_ended` applies when the main
    // program returns.
    start_layer(argc, argv, initial_settings, main_program, false);
    QApplication::exec();
    end_program(0);
    return 0;
}

}  // namespace platform

// STOP_PROGRAM and record failures: the program's work ends, and the exit mode says what follows.

#include "platform/program_stop.h"

#include <QEventLoop>

#include <chrono>
#include <thread>

#include "platform/commands.h"
#include "platform/core/program_end.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "platform/layer.h"
#include "platform/message_box.h"
#include "platform/transcript.h"

namespace platform {
namespace {

const std::string kStopText = "Program Terminated with exit code 0\nExit Window?";

// Never returns: the frame's loop runs on until the program ends (the process exits with it).
[[noreturn]] void run_until_the_end() {
    if (is_gui_thread()) {
        for (;;) {
            QEventLoop loop;
            loop.exec();
        }
    }
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

}  // namespace

void work_ended() {
    const int32_t mode = on_gui([] { return layer().exit_mode; });
    if (mode == 2 || (mode == 1 && ask_yes_no(kStopText, "") == kYes)) on_gui([] { end_program(0); });
}

void install_program_end_handlers() {
    core::set_stop_handler([] {
        on_gui([] {
            core::close_all_units();
            gray_program_items();
            transcript::event(automation::Event::Kind::Stop, 0, layer().exit_mode);
        });
        work_ended();
        if (layer().test_mode) {
            on_gui([] { layer().stopped = true; });
            throw automation::ProgramStopped("STOP_PROGRAM");
        }
        run_until_the_end();
    });
    core::set_io_failure_handler([](const std::string& message) {
        win::SHOW_MESSAGE(message, " Σφάλμα εισόδου/εξόδου ", win::MSG_STOP);
        on_gui([] { end_program(1); });
        throw automation::ProgramEnded(message);  // test mode only: the real program has ended
    });
}

}  // namespace platform

#include "fuzz/fuzz_program.h"

#include <cstdlib>
#include <string>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"

// The font library keeps allocations of its own that it never frees; they are not the program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace fuzz {

namespace {

std::filesystem::path folder;

void remove_folder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

std::filesystem::path start_program(bool enter) {
    std::string pattern = (std::filesystem::temp_directory_path() / "drovena-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit(remove_folder);
    if (enter) std::filesystem::current_path(folder);
    automation::Options options;
    // The inputs steer what is drawn, not how Qt paints it, and nothing reads the transcript.
    options.frame_off_screen = true;
    options.transcript = false;
    automation::start(options);
    win::OPEN_WINDOW_UNIT(state::INFO_WINDOW, "Eνδείξεις - Κατατοπιστικές πληροφορίες");
    return folder;
}

void run_routines(const std::function<void()>& routines) {
    try {
        routines();
    } catch (const automation::ProgramStopped&) {
        // The program's work ended; the next input starts afresh.
    }
    automation::process_events();
}

}  // namespace fuzz

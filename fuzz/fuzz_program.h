#pragma once
// What the fuzz targets that drive the program share: the window layer started in test mode through
// the automation hook (no menu bar, no main program, the frame off the screen: every window is drawn
// but nothing is painted, and no transcript) with the information window open, a private temporary
// folder for the files of the inputs, and the run of one input's routines.

#include <filesystem>
#include <functional>

namespace fuzz {

// Once, from LLVMFuzzerInitialize: starts the layer and makes the folder, which is removed when the
// process ends; with `enter` it becomes the current directory.
std::filesystem::path start_program(bool enter);

// Runs the routines of one input. STOP_PROGRAM unwinds them (the next input starts afresh); then
// the page windows closed meanwhile are deleted by the event loop.
void run_routines(const std::function<void()>& routines);

}  // namespace fuzz

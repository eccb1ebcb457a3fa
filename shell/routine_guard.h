#pragma once
// One program routine at a time. A routine that waits for the user (a table page or a chart waiting
// for its click, the open-file dialog, the dialogs of the charts, a right-button press or Enter in
// the information window after a chart's notice or statistics) keeps the menu alive, so another
// routine chosen meanwhile would run nested inside it, on the same shared model and tables. A routine bound through
// one_at_a_time() is refused with a box while another routine bound that way still runs.

#include <cstdint>

#include "platform/core/window_ops.h"

namespace shell {

// A menu routine that runs `routine`, unless another routine bound by one_at_a_time() is still
// running: then it shows a box saying that the current display must be closed first, and does
// nothing else.
win::MenuRoutine one_at_a_time(win::MenuRoutine routine);

// Whether a routine bound by one_at_a_time() is running now (possibly waiting for the user).
bool routine_running();

}  // namespace shell

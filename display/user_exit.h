#pragma once
// The confirmed exit: used by the shell's menu routines and by the chart window when it cannot be
// drawn.

namespace display {

// Asks for confirmation in a box and then issues the Exit command (queued; the caller goes on
// until the window layer runs it).
void USEREXIT();

}  // namespace display

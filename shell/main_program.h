#pragma once
// The main program and its start screen, the confirmed exit, and the start-up clean-up of files
// left by earlier runs.

#include "display/user_exit.h"

namespace shell {

// The main program, run by the window layer on the main-program thread: dresses the frame, opens
// the information window, shows the start screen, waits for Enter, shows the instructions, removes
// leftover "fort." files and stays idle for the rest of the run. Never returns.
[[noreturn]] void DROVENA();

// Deletes the files fort.1 to fort.200 of the current directory; an entry that cannot be opened or
// deleted (a folder of that name, a file without permission) is skipped.
void TRY_TODELETE();

// The confirmed exit (display/user_exit.h), which the chart window uses too.
using display::USEREXIT;

// Shows dialog 107 modally, or a warning box when the program has no such dialog (it has none).
// No menu item or routine calls it.
void DODIALOG1();

}  // namespace shell

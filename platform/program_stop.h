#pragma once
// Internal: the handlers through which code without windows ends the program.

namespace platform {

void install_program_end_handlers();
// The program's work has ended (STOP_PROGRAM, or the main program returned): the exit mode applies.
void work_ended();

}  // namespace platform

#pragma once
// The program's end from outside: SIGTERM, SIGINT and SIGHUP end the program as the frame's Exit
// does (every unit closed, the private folder removed, exit code 0). Internal to `platform`.

namespace platform {

// Installs the handlers. The handler only writes a byte to a pipe; the GUI thread reads it and ends
// the program, after a pause that is running. For the real program only: the test mode and the
// fuzz targets keep the default handling.
void install_end_signals();

}  // namespace platform

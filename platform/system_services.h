#pragma once
// Where the program's own resources are installed. Qt-free interface.

#include <string>

namespace platform {

// The folder where the program's resources (the help page, the sample files) are installed, ending
// in '/': the first that exists of resources/ beside or above the executable, the installed share
// folder, and the source tree's resources/. Empty when none exists. The help page that
// "Explorer.exe HelpText.htm" opens is taken from the current directory first, then from here.
std::string resources_folder();

// The programs started by START_PROGRAM that have not ended yet.
int running_programs();

}  // namespace platform

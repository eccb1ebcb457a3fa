#pragma once
// The program's private scratch folder. Scratch files ("XINVF", "FEEDBACK", "g_vector",
// ",tempnames") live there under their own names, so a user's file of the same name in the current
// directory is never touched. The folder is made on first use (mode 0700, under $TMPDIR or /tmp)
// and removed with its contents when the program ends (remove_scratch_folder()).

#include <string>
#include <string_view>

namespace core {

// The full path of a scratch file of the given name.
std::string scratch_path(std::string_view name);

// Removes the folder and everything in it; safe to call more than once.
void remove_scratch_folder();

}  // namespace core

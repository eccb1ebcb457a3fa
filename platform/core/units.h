#pragma once
// The unit table: one number space for record files and child windows. A unit is either free,
// connected to a file, or connected to a window (the window part of the layer registers those).
// The table is safe to use from both threads.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// UNIT_OPEN(unit, file, status, form, access, recl, iostat)
//   status: "unknown" (default; opens an existing file without emptying it, or creates an empty one),
//           "old", "new", "replace", "scratch" - compared without regard to case.
//   form:   "formatted" (default for sequential) / "unformatted" (default for direct).
//   access: "sequential" (default) / "direct"; direct access needs recl > 0, counted in 4-byte units.
//   An empty file name connects the unit to "fort.<unit>" in the current directory.
//   Reopening a unit still connected to the same file (with the same access and record length)
//   changes nothing and keeps its position; a unit connected to another file (or the same one
//   another way) is closed and connected to the new one. A sequential unit opened here starts at its
//   first record. Only regular files are connected (a directory or a pipe is a
//   failure); a file that refuses read-write access is opened for reading only. Two units may be
//   connected to one file, each with its own position. The path is fixed when the unit is
//   connected, so a later change of the current directory does not move it.
//   iostat: nullptr = report a failure through report_io_failure() (the program ends); otherwise
//   0 on success, positive on failure.
// Returns the status (0 on success).
int UNIT_OPEN(int32_t unit, std::string_view file, std::string_view status = "unknown",
              std::string_view form = "", std::string_view access = "", int32_t recl = 0,
              int* iostat = nullptr);

// UNIT_CLOSE(unit, status): "keep" (default, also "") or "delete" (case ignored). Closing a unit
// that is not connected does nothing. A window unit is handed to the window part to close.
void UNIT_CLOSE(int32_t unit, std::string_view status = "", int* iostat = nullptr);

// UNIT_REWIND(unit): back to the first record of a sequential unit.
void UNIT_REWIND(int32_t unit, int* iostat = nullptr);

// FILE_EXISTS(name): a relative name is taken against the current directory. A directory is not a
// file.
bool FILE_EXISTS(std::string_view name);

// The name a unit gets when it is used without a file name: "fort." followed by the unit number.
std::string default_unit_name(int32_t unit);

// Whether a unit is connected to a file (windows are not counted).
bool unit_is_file(int32_t unit);

// Window units. The window part of the layer attaches a unit when it opens a window on it and
// detaches it when the window closes; UNIT_CLOSE of a window unit and records written to it (for
// instance UNIT_WRITE_LIST to the information window) are handed to the handlers it installs.
bool attach_window_unit(int32_t unit);  // false when the unit is connected to a file
void detach_window_unit(int32_t unit);
bool unit_is_window(int32_t unit);
void set_window_close_handler(std::function<void(int32_t unit)> handler);
void set_window_write_handler(std::function<void(int32_t unit, std::string_view record)> handler);

// Closes every file unit, deleting those opened for deletion (status "scratch" or a close with
// "delete" pending). Called when the program ends.
void close_all_units();

}  // namespace core

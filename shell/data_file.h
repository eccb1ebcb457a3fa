#pragma once
// The choice of the model data file: the open-file dialog, the checks of the choice, the opening on
// DATA_UNIT, and the notices of the outcome.

#include <string>

#include "platform/core/fixed_text.h"

namespace shell {

// The path last chosen in the dialog, blank-padded, without its NUL. Replaced by every dialog that
// ends with a name (also when that file is then not found); a cancelled dialog leaves it.
inline core::FixedText<512> DATA_FILE_NAME;
// The dialog's name field: the previous choice, shown when the dialog opens, and the chosen path
// afterwards. At most 511 characters (the field's size less its NUL); the file is opened by it.
inline std::string DIALOG_FILE_BUFFER;
constexpr int DIALOG_FILE_CHARS = 511;

// Shows the dialog (at most three times when the names given do not exist), opens the chosen file
// on DATA_UNIT at its first record and sets FILE_OPEN; every outcome is reported in a box.
void DATAFILEOPEN_NEW();
// DATAFILEOPEN_NEW, then the outcome in the information window for a few seconds.
void DATAF_NEW();

// The flags back to their start values for the next data file: nothing is open, read, shown or
// solved; the chart requests of the usual forecast stay as they are.
void reset_for_next_file();

}  // namespace shell

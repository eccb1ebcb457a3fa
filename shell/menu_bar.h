#pragma once
// The menu bar of the program and the shell's own menu routines.

#include <cstdint>

namespace shell {

// Fills the frame's menu bar: six menus with their items and separators, each item bound to its
// routine or to a built-in command. Returns the result of the last item appended.
bool INITIALSETTINGS();

// "Α&νοιγμα αρχείου δεδομένων": the choice and opening of the data file; after a successful open
// the check mark moves from this item to "&Κλείσιμο του αρχείου". During the start screen's Enter
// wait it first advises to cancel the dialog and asks to end the program.
void DATAFF(int32_t CHECKED);
// "&Κλείσιμο του αρχείου": swaps the check marks of the two file items (by CHECKED, the mark of
// this item), sets the flags back for the next data file and closes DATA_UNIT, keeping the file.
void CLOSEFILECALL(int32_t CHECKED);
// "&Δημιουργία αρχείου (NotePad)": starts the text editor.
void NOTEPADCALL(int32_t CHECKED);
// "&Οδηγίες χρήσης": opens the help page HelpText.htm; advises when it is found neither in the
// installed resources nor in the current directory.
void GET_HELP(int32_t CHECKED);
// The earlier help routine, which no menu item or routine calls: opens the help page when
// HelpText.htm is in the current directory (with the wait notice, in the information window when
// no window has the focus), else only advises in a box.
void GET_HELP_OLD(int32_t CHECKED);

}  // namespace shell

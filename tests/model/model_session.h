#pragma once
// The program as the model's tests drive it: started once per process through the automation
// hook, with a clean model, clean flags and an empty transcript for every case; data files opened
// on DATA_UNIT as the file dialog leaves them.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "tests/display/page_view.h"

namespace model_test {

// Starts the program (the first time) and brings everything back to the state after start-up.
void fresh_program();

// A fixture file (tests/fixtures) or a sample file (resources/examples), as an absolute path.
std::string fixture(const std::string& name);
std::string example(const std::string& name);

// Writes a model file into the scratch folder of the case; returns its path.
std::string write_file(const std::string& name, const std::string& content);

// A sample file opened from the menu through the file dialog, as a new user does; returns its
// name without the extension, for naming pictures.
std::string open_example_from_menu(const std::string& file);
// A picture of the build tree's artefacts folder (made when missing).
std::string artefact(const std::string& picture);

// Connects DATA_UNIT to the file and sets FILE_OPEN, as the choice of the file does.
void open_data_file(const std::string& path);

// READ_DATA and SHOWDATA as the menu calls them, on the GUI thread.
void read_data();
void show_data();

// The boxes shown since the last fresh_program(), and the captions alone.
std::vector<automation::BoxRecord> boxes();
std::vector<std::string> captions();

// The table pages shown since the last fresh_program(), in order.
std::vector<display_test::PageView> pages();

// The texts drawn in the information window since the last fresh_program().
std::vector<automation::DrawnText> info_texts();

// A value as a page cell shows it ("--" for an empty cell), blank-padded to 30 characters.
std::string cell(const std::string& text);

}  // namespace model_test

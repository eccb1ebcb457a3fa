/*
 * Starts the program under the automation hook and blocks until its main program reports idle,
 * throwing if that never happens; TempCurrentDir moves the current directory into a fresh
 * temporary folder for one scope.
 */
#include "tests/support/program.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/automation.h"
#include "shell/main_program.h"
#include "shell/menu_bar.h"

namespace support {

void start_program() {
    automation::start({shell::INITIALSETTINGS, [] { shell::DROVENA(); }});
    if (!automation::run_until(automation::main_program_idle, 60000))
        throw std::runtime_error("the main program did not reach its idle state");
}

TempCurrentDir::TempCurrentDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "drovena-test-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX of the buffer in place, so pattern then holds the
    // created folder's path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempCurrentDir::~TempCurrentDir() {
    std::error_code ec;
    // The directory is left before it is removed, and the error_code overloads keep the destructor
    // from throwing.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempCurrentDir::touch(const std::string& name) const { std::ofstream(path_ / name) << ""; }

void TempCurrentDir::make_folder(const std::string& name) const { std::filesystem::create_directory(path_ / name); }

}  // namespace support

/*
 * Starts the program binary once per case in a folder tree of its own and removes that tree again.
 * The constructor makes the data, home, config, cache, tmp and runtime folders under one fresh
 * root. start then spawns the program there with an environment pointing at them and with its
 * standard error sent to a file. wait_for_end reaps the program when it has ended. The destructor
 * kills and reaps a program still running, then deletes the root.
 */
#include "tests/desktop/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/desktop/desktop.h"

extern char** environ;

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The variables the run sets itself; the rest of the environment is passed on.
bool set_by_run(std::string_view entry) {
    // Each name includes its '=', so an entry such as "HOMEX=..." is not taken for HOME.
    for (std::string_view name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "TMPDIR=", "XDG_RUNTIME_DIR=",
                                  "QT_QPA_PLATFORM="})
        if (entry.substr(0, name.size()) == name) return true;
    return false;
}

}  // namespace

fs::path fresh_folder(const std::string& what) {
    std::string pattern = (fs::temp_directory_path() / ("drovena-" + what + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, so the pattern string becomes the folder's path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder");
    return pattern;
}

ProgramRun::ProgramRun(const std::string& what) : root_(fresh_folder(what)) {
    for (const fs::path& folder : {data(), config(), cache(), tmp(), runtime()}) fs::create_directories(folder);
    // The toolkit takes a runtime folder only when no one else may enter it.
    fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0) {
        // Sending signal 0 only tests whether the process still exists. waitpid then reaps it
        // either way.
        if (kill(pid_, 0) == 0) kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    // The error_code form keeps remove_all from throwing out of the destructor.
    fs::remove_all(root_, ec);
}

std::string ProgramRun::errors() const { return contents(errors_file()); }

bool ProgramRun::start() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!set_by_run(*e)) env.emplace_back(*e);
    env.push_back("HOME=" + home().string());
    env.push_back("XDG_CONFIG_HOME=" + config().string());
    env.push_back("XDG_CACHE_HOME=" + cache().string());
    env.push_back("TMPDIR=" + tmp().string());
    env.push_back("XDG_RUNTIME_DIR=" + runtime().string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = DROVENA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard error is truncated on each start, so errors() shows this run's output only.
    posix_spawn_file_actions_addopen(&actions, 2, errors_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, data().c_str());
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn leaves pid_ at -1, so the destructor neither kills nor waits.
    if (failed != 0) pid_ = -1;
    return failed == 0;
}

int ProgramRun::wait_for_end(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Clearing pid_ keeps the destructor from waiting on a process that has already been
            // reaped.
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file leaves the stream failed, which yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    // Lists only the folder's direct entries, by name alone.
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace desktop

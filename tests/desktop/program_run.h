#pragma once
// The program binary (DROVENA_PROGRAM) started and driven as a user starts and drives it, for the
// cases that work it from outside with xdotool. Each run has folders of its own: the data folder it
// starts in, a home with the configuration and cache folders inside, TMPDIR and the runtime folder.
// What the program and the toolkit keep in the user's home (the file dialog's history, caches)
// lands in the run's home, never in the home of the user who runs the tests.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace desktop {

// A fresh empty folder in the temporary folder, named "drovena-<what>-" and six random characters.
std::filesystem::path fresh_folder(const std::string& what);

// One run of the program. The folders are made with the run and removed with everything in them
// when it goes; the program, if it still runs then, is killed first.
class ProgramRun {
public:
    explicit ProgramRun(const std::string& what);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The folder the program starts in, for the data files the case gives it.
    std::filesystem::path data() const { return root_ / "data"; }
    // HOME, and XDG_CONFIG_HOME and XDG_CACHE_HOME inside it.
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path config() const { return home() / ".config"; }
    std::filesystem::path cache() const { return home() / ".cache"; }
    // TMPDIR: it holds only what the program puts there (the toolkit's runtime folder is elsewhere).
    std::filesystem::path tmp() const { return root_ / "tmp"; }
    // What the program wrote to its standard error so far.
    std::string errors() const;

    // Starts the program in data() on the xcb platform; false when it could not be started.
    bool start();
    pid_t pid() const { return pid_; }
    // Waits for the program to end: its wait status, or -1 when it still runs after the time.
    int wait_for_end(std::chrono::milliseconds limit);

private:
    std::filesystem::path runtime() const { return root_ / "runtime"; }
    std::filesystem::path errors_file() const { return root_ / "stderr.txt"; }

    std::filesystem::path root_;
    pid_t pid_ = -1;
};

// The whole of a file, empty when there is none.
std::string contents(const std::filesystem::path& file);
// The names of the entries of a folder.
std::set<std::string> names_in(const std::filesystem::path& folder);

}  // namespace desktop

// SIGTERM, SIGINT and SIGHUP end the real program as its Exit does: the private folder goes with
// everything in it, no user file is touched, the exit code is 0. The program is driven as a user
// drives it (xdotool): a sample file opened, read and shown, then I - A, whose scratch file makes
// the private folder; the signal comes while I - A's first table page waits.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/desktop.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kFrame = "Ειδικές Εφαρμογές";  // the frame's caption, as xdotool searches it

fs::path fresh_folder(const std::string& what) {
    std::string pattern = (fs::temp_directory_path() / ("drovena-" + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder");
    return pattern;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The program binary, started in `folder` with TMPDIR set to `tmp` (and the toolkit's runtime
// folder elsewhere, so that TMPDIR holds only what the program puts there).
pid_t start_program(const fs::path& folder, const fs::path& tmp, const fs::path& runtime) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("TMPDIR=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("TMPDIR=" + tmp.string());
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = DROVENA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Waits for the process to end; its wait status, or -1 when it is still running after the time.
int ended(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

template <class Done>
bool within(std::chrono::seconds limit, Done done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The user's hand. Keys and clicks go through the X server's test extension, to whatever window
// has the focus or lies under the pointer, as a person's do.
bool wait_for(const char* window) {
    return desktop::xdotool({"search", "--sync", "--onlyvisible", "--name", window});
}
bool point_into(const char* window, int x, int y) {
    return desktop::xdotool({"search", "--sync", "--onlyvisible", "--name", window, "mousemove", "--window", "%1",
                             std::to_string(x), std::to_string(y), "sleep", "0.1"});
}
bool press(std::vector<std::string> keys, const char* then_wait = "0.3") {
    keys.insert(keys.begin(), "key");
    keys.insert(keys.end(), {"sleep", then_wait});
    return desktop::xdotool(keys);
}
bool click(const char* then_wait) { return desktop::xdotool({"click", "1", "sleep", then_wait}); }

// Opens the first menu with a click, moves to the menu at `title` with Right and chooses its
// `item`-th item (separators not counted) with Down, then waits `seconds`. A menu reached with
// Right opens with its first item selected; the clicked one with none.
bool choose(int title, int item, const char* seconds) {
    if (!point_into(kFrame, 30, 9) || !click("0.5")) return false;
    std::vector<std::string> keys;
    for (int i = 1; i < title; ++i) keys.push_back("Right");
    for (int i = title > 1 ? 1 : 0; i < item; ++i) keys.push_back("Down");
    keys.push_back("Return");
    return press(keys, seconds);
}

struct EndSignal {
    const char* name;
    int number;
};

void PrintTo(const EndSignal& s, std::ostream* os) { *os << s.name; }

class EndSignals : public ::testing::TestWithParam<EndSignal> {};

TEST_P(EndSignals, EndTheProgramLeavingNoFolderAndNoFileBehind) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    const fs::path home = fresh_folder("home"), tmp = fresh_folder("tmpdir"), runtime = fresh_folder("runtime");
    struct Remover {
        std::vector<fs::path> folders;
        ~Remover() {
            std::error_code ec;
            for (const auto& f : folders) fs::remove_all(f, ec);
        }
    } remover{{home, tmp, runtime}};
    const fs::path sample = home / "rates_example.d";
    fs::copy_file(fs::path(DROVENA_EXAMPLE_DIR) / "rates_example.d", sample);
    const std::string sample_bytes = contents(sample);

    const pid_t pid = start_program(home, tmp, runtime);
    ASSERT_GT(pid, 0);
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (kill(pid, 0) == 0) kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reaper{pid};
    struct ScreenOnFailure {
        ~ScreenOnFailure() {
            if (::testing::Test::HasFailure()) desktop::keep_screen(std::string("end-signal-") + GetParam().name);
        }
    } screen_on_failure;

    // Enter on the start screen; the file chosen in the dialog; its box; the notice (2900 ms).
    ASSERT_TRUE(point_into(kFrame, 300, 200));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the start screen drawn, the Enter wait begun
    ASSERT_TRUE(press({"Return"}, "0.5"));
    ASSERT_TRUE(choose(1, 1, "0.2"));
    ASSERT_TRUE(point_into("Select and open the datafile", 10, 10));
    ASSERT_TRUE(desktop::xdotool({"type", "--delay", "5", sample.string()}));
    ASSERT_TRUE(press({"Return"}));
    ASSERT_TRUE(wait_for("Pathname"));
    ASSERT_TRUE(press({"Return"}, "3.5"));
    // Read (notice 3800 ms), show the initial data (two pages, each waiting for a click, then the
    // verdict for 2500 ms), then I - A.
    ASSERT_TRUE(choose(3, 1, "4.4"));
    ASSERT_TRUE(choose(3, 2, "1.5"));
    ASSERT_TRUE(point_into(kFrame, 300, 300));
    ASSERT_TRUE(click("1"));
    ASSERT_TRUE(click("3.2"));
    ASSERT_TRUE(choose(3, 3, "0.1"));
    ASSERT_TRUE(within(std::chrono::seconds(15), [&] { return !fs::is_empty(tmp); }))
        << "I - A made no private folder: the program did not get that far";
    ASSERT_EQ(kill(pid, GetParam().number), 0);
    const int status = ended(pid, std::chrono::seconds(15));
    ASSERT_NE(status, -1) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the program";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_empty(tmp)) << "something is left in TMPDIR";
    EXPECT_EQ(names_in(home), std::set<std::string>{"rates_example.d"});
    EXPECT_EQ(contents(sample), sample_bytes);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM}, EndSignal{"SIGINT", SIGINT},
                                           EndSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// SIGTERM, SIGINT and SIGHUP end the real program as its Exit does: the private folder goes with
// everything in it, no user file is touched, the exit code is 0. The program is driven as a user
// drives it (xdotool): a sample file opened, read and shown, then I - A, whose scratch file makes
// the private folder; the signal comes while I - A's first table page waits.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "tests/desktop/desktop.h"
#include "tests/desktop/program_run.h"

namespace {

namespace fs = std::filesystem;
using desktop::choose;
using desktop::click;
using desktop::contents;
using desktop::kFrame;
using desktop::names_in;
using desktop::point_into;
using desktop::press;
using desktop::wait_for;
using desktop::within;

struct EndSignal {
    const char* name;
    int number;
};

void PrintTo(const EndSignal& s, std::ostream* os) { *os << s.name; }

class EndSignals : public ::testing::TestWithParam<EndSignal> {};

TEST_P(EndSignals, EndTheProgramLeavingNoFolderAndNoFileBehind) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    desktop::ProgramRun run("end-signal");
    const fs::path sample = run.data() / "rates_example.d";
    fs::copy_file(fs::path(DROVENA_EXAMPLE_DIR) / "rates_example.d", sample);
    const std::string sample_bytes = contents(sample);

    ASSERT_TRUE(run.start());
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
    ASSERT_TRUE(within(std::chrono::seconds(15), [&] { return !fs::is_empty(run.tmp()); }))
        << "I - A made no private folder: the program did not get that far";
    ASSERT_EQ(kill(run.pid(), GetParam().number), 0);
    const int status = run.wait_for_end(std::chrono::seconds(15));
    ASSERT_NE(status, -1) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the program; its standard error:\n"
                                   << run.errors();
    EXPECT_EQ(WEXITSTATUS(status), 0) << "its standard error:\n" << run.errors();
    EXPECT_TRUE(fs::is_empty(run.tmp())) << "something is left in TMPDIR";
    EXPECT_EQ(names_in(run.data()), std::set<std::string>{"rates_example.d"});
    EXPECT_EQ(contents(sample), sample_bytes);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM}, EndSignal{"SIGINT", SIGINT},
                                           EndSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

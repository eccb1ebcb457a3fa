/*
 * Checks that installed stop and I/O-failure handlers run in place of the default ending, and that
 * with no handler, or with one that returns, the program exits: code 0 for a stop, and code 1 with
 * the message for an I/O failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/program_end.h"

namespace {

// Handlers throw this so that control leaves STOP_PROGRAM and report_io_failure and the test can
// go on.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(CoreProgramEnd, HandlersAreCalled) {
    core::set_stop_handler([] { throw Stopped("stop"); });
    EXPECT_THROW(core::STOP_PROGRAM(), Stopped);
    std::string seen;
    core::set_io_failure_handler([&](const std::string& m) {
        seen = m;
        throw Stopped(m);
    });
    EXPECT_THROW(core::report_io_failure("UNIT_OPEN: disk full"), Stopped);
    // The handler receives the message exactly as it was reported.
    EXPECT_EQ(seen, "UNIT_OPEN: disk full");
    // Resetting to nullptr restores the default ending for the tests that follow.
    core::set_stop_handler(nullptr);
    core::set_io_failure_handler(nullptr);
}

TEST(CoreProgramEnd, DefaultsPrintAndExit) {
    core::set_stop_handler(nullptr);
    core::set_io_failure_handler(nullptr);
    // EXPECT_EXIT runs this in a child process, so the default exit ends only the child; the
    // pattern must appear on its standard error.
    EXPECT_EXIT(core::report_io_failure("UNIT_READ_RECORD: record 3 was never written"), ::testing::ExitedWithCode(1),
                "record 3 was never written");
    EXPECT_EXIT(core::STOP_PROGRAM(), ::testing::ExitedWithCode(0), "");
    // A handler that comes back still ends the program.
    EXPECT_EXIT(
        {
            core::set_io_failure_handler([](const std::string&) {});
            core::report_io_failure("x");
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace

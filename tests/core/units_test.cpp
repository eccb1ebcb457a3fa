// The unit table: connecting, reconnecting, "fort.N" names, closing with delete, rewinding,
// sequential writes, window and console routing, and failures with and without an I/O status.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "platform/core/console.h"
#include "platform/core/fixed_text.h"
#include "platform/core/formats.h"
#include "platform/core/list_read.h"
#include "platform/core/units.h"
#include "temp_dir.h"

namespace {

using core_test::IoFailure;

class CoreUnits : public core_test::InTempDir {
protected:
    // Folds the read status into the result: a read value on status 0, otherwise -100 + status. At
    // end of file the status is -1, which gives -101.
    static int32_t read_int(int32_t unit) {
        int32_t v = -1;
        int status = 0;
        core::UNIT_READ_LIST(unit, core::ReadList().add(v), &status);
        return status == 0 ? v : -100 + status;
    }
};

// A unit with no name takes "fort.N". Writing to a unit that was never opened, or opening it with
// an empty name, creates that file.
TEST_F(CoreUnits, UnitWithoutNameIsFortN) {
    EXPECT_EQ(core::default_unit_name(7), "fort.7");
    EXPECT_EQ(core::default_unit_name(200), "fort.200");
    core::UNIT_WRITE_FORMATTED(31, "(A)", {std::string_view("hi")});  // a free unit, used directly
    EXPECT_TRUE(core::unit_is_file(31));
    EXPECT_EQ(core::UNIT_OPEN(32, ""), 0);
    core::UNIT_CLOSE(31);
    core::UNIT_CLOSE(32);
    EXPECT_EQ(read_file("fort.31"), "hi\n");
    EXPECT_TRUE(exists("fort.32"));
    // Trailing blanks in the name are ignored.
    EXPECT_TRUE(core::FILE_EXISTS("fort.31  "));  // a blank-padded name
}

TEST_F(CoreUnits, CloseKeepsOrDeletes) {
    // The close word matches in any case and with surrounding blanks.
    for (const char* word : {"delete", "DELETE", " Delete "}) {
        write_file("x.d", "1\n");
        core::UNIT_OPEN(40, "x.d");
        core::UNIT_CLOSE(40, word);
        EXPECT_FALSE(exists("x.d")) << word;
        EXPECT_FALSE(core::unit_is_file(40));
    }
    write_file("kept.d", "1\n");
    core::UNIT_OPEN(41, "kept.d");
    core::UNIT_CLOSE(41);
    core::UNIT_OPEN(42, "kept.d");
    core::UNIT_CLOSE(42, "keep");
    EXPECT_TRUE(exists("kept.d"));
    // Closing an unconnected unit deletes nothing, even with "delete".
    core::UNIT_CLOSE(43, "delete");  // not connected: nothing happens
    int status = 0;
    // Unit 41 is no longer connected, yet the unknown word "purge" is still reported through
    // status.
    core::UNIT_CLOSE(41, "purge", &status);
    EXPECT_GT(status, 0);
}

TEST_F(CoreUnits, UnknownCreatesEmptyAndKeepsExisting) {
    write_file("data.d", "5\n6\n");
    // UNKNOWN on an existing file keeps its contents, and reading starts at its first record.
    EXPECT_EQ(core::UNIT_OPEN(8, "data.d", "UNKNOWN"), 0);
    EXPECT_EQ(read_int(8), 5);
    EXPECT_EQ(read_file("data.d"), "5\n6\n");
    // UNKNOWN on an absent file creates it empty.
    EXPECT_EQ(core::UNIT_OPEN(14, "OPTIMAL_CONTROL.d", "unknown"), 0);
    EXPECT_TRUE(exists("OPTIMAL_CONTROL.d"));
    EXPECT_EQ(read_file("OPTIMAL_CONTROL.d"), "");
    EXPECT_EQ(read_int(14), -101);  // end of file
}

TEST_F(CoreUnits, ReopenSameFileKeepsPositionAnotherFileReconnects) {
    write_file("data.d", "1\n2\n3\n");
    write_file("other.d", "10\n20\n");
    core::UNIT_OPEN(8, "data.d");
    EXPECT_EQ(read_int(8), 1);
    // Reopening the file already connected keeps the read position, so 2 follows 1.
    core::UNIT_OPEN(8, "data.d", "unknown");
    EXPECT_EQ(read_int(8), 2);
    // The name is compared after blanks are trimmed and "./" is resolved, so the position is kept
    // and 3 comes next.
    core::UNIT_OPEN(8, "./data.d   ");  // the same file under another spelling
    EXPECT_EQ(read_int(8), 3);
    // A different file replaces the connection, and going back to data.d starts again at 1.
    core::UNIT_OPEN(8, "other.d");
    EXPECT_EQ(read_int(8), 10);
    core::UNIT_OPEN(8, "data.d");
    EXPECT_EQ(read_int(8), 1);
    core::UNIT_REWIND(8);
    EXPECT_EQ(read_int(8), 1);
}

TEST_F(CoreUnits, ConnectionSurvivesAChangeOfDirectory) {
    write_file("data.d", "1\n");
    // The connection is bound to the file opened here, so the delete after the directory change
    // removes this file.
    core::UNIT_OPEN(8, "data.d");
    std::filesystem::create_directory("sub");
    std::filesystem::current_path("sub");  // as the file dialog does
    core::UNIT_CLOSE(8, "delete");
    std::filesystem::current_path("..");
    EXPECT_FALSE(exists("data.d"));
}

TEST_F(CoreUnits, SequentialWriteRewindRead) {
    core::UNIT_OPEN(62, ",tempnames", "unknown");
    for (const char* name : {"    x_ 1", "   Σύνολο", "    x_ 2"}) {
        // Each record holds the name as fit makes it for 20 characters. Reading with width 20
        // returns the same text, including the multi-byte Greek name.
        core::UNIT_WRITE_FORMATTED(62, "(A)", {std::string_view(core::fit(name, 20))});
    }
    core::UNIT_REWIND(62);
    std::vector<std::string> names;
    std::string text;
    while (core::UNIT_READ_LINE(62, text, 20) == 0) names.push_back(text);
    EXPECT_EQ(names, (std::vector<std::string>{core::fit("    x_ 1", 20), core::fit("   Σύνολο", 20), core::fit("    x_ 2", 20)}));
    // A write after a rewind leaves the written record as the last one.
    core::UNIT_REWIND(62);
    core::UNIT_WRITE_FORMATTED(62, "(A)", {std::string_view("only")});
    core::UNIT_CLOSE(62);
    EXPECT_EQ(read_file(",tempnames"), "only\n");
}

TEST_F(CoreUnits, StatusWordsAnyCase) {
    write_file("old.d", "");
    EXPECT_EQ(core::UNIT_OPEN(1, "old.d", "OLD"), 0);
    EXPECT_EQ(core::UNIT_OPEN(2, "new.d", "New"), 0);
    // Direct, unformatted access needs a record length, given here as 4.
    EXPECT_EQ(core::UNIT_OPEN(3, "XINVF", "UNKNOWN", "UNFORMATTED", "DIRECT", 4), 0);
    EXPECT_EQ(core::UNIT_OPEN(4, "rep.d", "replace", "formatted", "Sequential"), 0);
    int status = 0;
    // "new" refuses an existing file. A positive value is returned and also stored in status.
    EXPECT_GT(core::UNIT_OPEN(5, "new.d", "new", "", "", 0, &status), 0);  // exists already
    EXPECT_GT(core::UNIT_OPEN(9, "x.d", "sometimes", "", "", 0, &status), 0);
    EXPECT_GT(core::UNIT_OPEN(9, "x.d", "unknown", "unformatted", "sequential", 0, &status), 0);
    // Each of these three fails: an unknown status word, unformatted sequential access, and direct
    // access with record length 0.
    EXPECT_GT(core::UNIT_OPEN(9, "x.d", "unknown", "", "direct", 0, &status), 0);  // no record length
}

TEST_F(CoreUnits, ScratchStatusIsDeletedOnClose) {
    // A scratch unit needs no name, and close_all_units disconnects it.
    EXPECT_EQ(core::UNIT_OPEN(70, "", "scratch"), 0);
    core::UNIT_WRITE_FORMATTED(70, "(A)", {std::string_view("tmp")});
    EXPECT_TRUE(std::filesystem::is_empty(dir_));  // not in the current directory
    core::close_all_units();
    EXPECT_FALSE(core::unit_is_file(70));
}

TEST_F(CoreUnits, FailuresWithAndWithoutStatus) {
    int status = 0;
    // With a status pointer the failure is returned. Without one, the fixture's handler throws
    // IoFailure, whose message carries both the system's error text and the file name.
    EXPECT_GT(core::UNIT_OPEN(8, "missing.d", "old", "", "", 0, &status), 0);
    EXPECT_GT(status, 0);
    try {
        core::UNIT_OPEN(8, "missing.d", "old");
        FAIL() << "no failure reported";
    } catch (const IoFailure& e) {
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing.d"), std::string::npos) << e.what();
    }
    std::filesystem::create_directory("folder");
    // A directory cannot be opened, and FILE_EXISTS is false for a directory, a missing name and
    // an empty name.
    EXPECT_GT(core::UNIT_OPEN(8, "folder", "unknown", "", "", 0, &status), 0);
    EXPECT_FALSE(core::FILE_EXISTS("folder"));
    EXPECT_FALSE(core::FILE_EXISTS("nothing"));
    EXPECT_FALSE(core::FILE_EXISTS(""));
    EXPECT_GT(core::UNIT_OPEN(-1, "x", "unknown", "", "", 0, &status), 0);
}

// A data file the user may only read is still read (and a write to it fails).
TEST_F(CoreUnits, ReadOnlyFileIsReadable) {
    write_file("ro.d", "42\n");
    ASSERT_EQ(::chmod("ro.d", 0444), 0);
    // Runs in a child process. The exit code tells which step failed: 2 the open, 3 the read, 4 a
    // write that did not fail.
    const auto check = [] {
        int status = 0;
        if (core::UNIT_OPEN(8, "ro.d", "unknown", "", "", 0, &status) != 0) std::exit(2);
        int32_t v = 0;
        core::UNIT_READ_LIST(8, core::ReadList().add(v), &status);
        if (status != 0 || v != 42) std::exit(3);
        core::UNIT_WRITE_FORMATTED(8, "(A)", {std::string_view("x")}, &status);
        std::exit(status > 0 ? 0 : 4);
    };
    if (::geteuid() == 0) {
        // Permissions do not bind the superuser: check as an ordinary user.
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
        EXPECT_EXIT(
            {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::exit(5);
                check();
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
    }
    EXPECT_EQ(read_file("ro.d"), "42\n");
}

TEST_F(CoreUnits, FifoIsRefusedWithoutWaiting) {
    // A FIFO with no writer must be refused at once; if the open waited for a writer, the test
    // would hang.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    int status = 0;
    EXPECT_GT(core::UNIT_OPEN(8, "pipe", "old", "", "", 0, &status), 0);
}

TEST_F(CoreUnits, WindowUnitsGoToTheWindowPart) {
    std::vector<std::string> written;
    std::vector<int32_t> closed;
    core::set_window_write_handler([&](int32_t unit, std::string_view r) { written.push_back(std::to_string(unit) + ":" + std::string(r)); });
    core::set_window_close_handler([&](int32_t unit) {
        closed.push_back(unit);
        // Detaching here is what makes unit_is_window(10) false after the close below.
        core::detach_window_unit(unit);  // as the window part does, without a deadlock
    });
    EXPECT_TRUE(core::attach_window_unit(10));
    EXPECT_TRUE(core::unit_is_window(10));
    EXPECT_FALSE(core::unit_is_file(10));
    // The list write reaches the write handler as a record that begins with one blank before the
    // free-form value.
    core::UNIT_WRITE_LIST(10, {int32_t{3}});
    int status = 0;
    // A unit attached to the window cannot also be opened on a file.
    EXPECT_GT(core::UNIT_OPEN(10, "f.d", "unknown", "", "", 0, &status), 0);
    core::UNIT_CLOSE(10);
    EXPECT_EQ(written, std::vector<std::string>{"10: " + core::free_form(int32_t{3})});
    EXPECT_EQ(closed, std::vector<int32_t>{10});
    EXPECT_FALSE(core::unit_is_window(10));

    core::UNIT_OPEN(11, "f.d");
    // Attaching is refused for a unit already connected to a file.
    EXPECT_FALSE(core::attach_window_unit(11));
    core::set_window_write_handler(nullptr);
    core::set_window_close_handler(nullptr);
}

TEST_F(CoreUnits, TwoThreadsShareTheTable) {
    auto writer = [](int32_t unit) {
        core::UNIT_OPEN(unit, "");
        // Both threads use the one unit table at the same time, and each file must still hold all
        // 200 records in order.
        for (int32_t k = 0; k < 200; ++k) core::UNIT_WRITE_FORMATTED(unit, "(I4)", {k});
        core::UNIT_CLOSE(unit);
    };
    std::thread a(writer, 21), b(writer, 22);
    a.join();
    b.join();
    std::string expected;
    // The test relies on the I4 field matching free_form's text after its first eight characters.
    for (int k = 0; k < 200; ++k) expected += core::free_form(int32_t{k}).substr(8) + "\n";
    EXPECT_EQ(read_file("fort.21"), expected);
    EXPECT_EQ(read_file("fort.22"), expected);
}

}  // namespace

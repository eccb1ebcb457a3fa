#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "shell/main_program.h"
#include "tests/support/program.h"

namespace {

// The start-up clean-up: "fort." followed by 1 to 200, nothing else; a folder of such a name is
// skipped.
TEST(MainProgram, TryToDeleteRemovesOnlyNumberedLeftovers) {
    support::TempCurrentDir dir;
    struct Entry {
        std::string name;
        bool folder;
        bool survives;
    };
    const Entry entries[] = {
        {"fort.7", false, false},   {"fort.200", false, false}, {"fort.1", false, false},
        {"fort.12", false, false},  {"fort.0", false, true},    {"fort.201", false, true},
        {"fort.007", false, true},  {"fort.", false, true},     {"Fort.8", false, true},
        {"fort.9", true, true},     {"fort.50x", false, true},
    };
    for (const auto& e : entries) e.folder ? dir.make_folder(e.name) : dir.touch(e.name);
    support::start_program();  // runs the clean-up in the current directory
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(std::filesystem::exists(dir.path() / e.name), e.survives);
    }
    EXPECT_FALSE(automation::program_ended());
}

TEST(MainProgram, UserExitEndsTheProgramAfterOk) {
    support::start_program();
    automation::reset();
    shell::USEREXIT();  // as a menu routine calls it, on the GUI thread
    const auto boxes = automation::boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Πάτησε το ΟΚ για τερματισμό");
    EXPECT_EQ(boxes[0].caption, "Tερματισμός προγράμματος");
    EXPECT_EQ(boxes[0].style, 0);
    EXPECT_FALSE(automation::program_ended());  // the exit is queued
    automation::process_events();
    EXPECT_TRUE(automation::program_ended());
    EXPECT_FALSE(automation::window(10)->open);
}

TEST(MainProgram, MenuBarHasItsExitItem) {
    support::start_program();
    const auto bar = automation::menu_bar();
    ASSERT_GE(bar.size(), 1u);
    EXPECT_EQ(bar[0].text, "&Αρχείο");
    bool exit_item = false;
    for (const auto& item : bar[0].items) exit_item |= item.text == "&Eξοδος" && item.command == win::CMD_EXIT;
    EXPECT_TRUE(exit_item);
}

}  // namespace

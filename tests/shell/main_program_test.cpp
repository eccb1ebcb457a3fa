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

// DODIALOG1, which no menu item or routine reaches: the program has no dialog 107, so it warns.
TEST(MainProgram, DoDialog1WarnsThatItsDialogIsMissing) {
    support::start_program();
    automation::reset();
    shell::DODIALOG1();
    const auto boxes = automation::boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, " Προσοχή δεν βρίσκεται το ανάλογο πλαίσιο ");
    EXPECT_EQ(boxes[0].caption, " Ατυχής η έρευνα για το πλαίσιο ");
    EXPECT_EQ(boxes[0].style, win::MSG_WARNING);
    EXPECT_TRUE(automation::dialogs().empty());
    EXPECT_FALSE(automation::program_ended());
}

// Given a dialog 107, it shows it modally (a button without a routine closes it), then releases it.
TEST(MainProgram, DoDialog1ShowsItsDialogWhenThereIsOne) {
    support::start_program();
    automation::reset();
    automation::set_dialog_template(107, "dialog 107\nsize 80 40\nfont 10 \"System\"\n"
                                         "control 1 push-button 10 10 40 14 \"OK\" default\n");
    automation::queue_dialog({automation::press_button(1)});
    shell::DODIALOG1();
    EXPECT_TRUE(automation::boxes().empty());
    const auto shown = automation::dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 107);
    EXPECT_EQ(shown[0].result, 1);
    EXPECT_FALSE(shown[0].open);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/automation.h"
#include "platform/core/console.h"
#include "platform/core/window_ops.h"
#include "tests/platform/test_layer.h"

namespace {

// Select all and copy take the window's text to the clipboard; paste feeds it back as typing.
TEST(Commands, CopyAndPasteRoundTripAsKeyboardInput) {
    testing_layer::start();
    automation::set_auto_answers(false);
    win::OPEN_WINDOW_UNIT(10, "information");
    core::console_write("abc");
    testing_layer::set_routine([](int32_t) { win::AWAIT_ENTER_LINE(10); });
    automation::queue_user_action([] {
        win::RUN_MENU_COMMAND(win::CMD_SELECT_ALL);
        win::RUN_MENU_COMMAND(win::CMD_COPY);
        win::RUN_MENU_COMMAND(win::CMD_PASTE);
        automation::process_events();  // the queued commands run
        automation::send_keys(10, "\n");
    });
    ASSERT_TRUE(testing_layer::run_routine());
    std::string line = "none";
    for (const auto& e : automation::events())
        if (e.kind == automation::Event::Kind::EnterWait) line = e.detail;
    EXPECT_EQ(line, "abc");
}

// Size to fit toggles, and its item carries the check mark while it is on.
TEST(Commands, SizeToFitTogglesItsCheckMark) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    ASSERT_TRUE(automation::choose_menu(1, 3));
    EXPECT_TRUE(automation::menu_bar()[0].items[2].checked);
    ASSERT_TRUE(automation::choose_menu(1, 3));
    EXPECT_FALSE(automation::menu_bar()[0].items[2].checked);
}

// Ctrl+C typed in a child window is the Exit command.
TEST(Commands, ControlCInAWindowExits) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    automation::send_keys(10, "\x03");
    automation::process_events();
    EXPECT_TRUE(automation::program_ended());
}

}  // namespace

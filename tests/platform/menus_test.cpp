/*
 * Tests the test layer's menu: the identifiers it is given, how check and gray states change what
 * reaches a routine, and how exit and stop end the program. Each test starts the layer and opens
 * window 10 as a child window. It then chooses items through the automation interface and reads
 * back the recorded menu bar, events, boxes and windows.
 */
#include <gtest/gtest.h>

#include "platform/automation.h"
#include "platform/core/program_end.h"
#include "platform/core/window_ops.h"
#include "tests/platform/test_layer.h"

namespace {

using automation::Event;

// Each matching event adds the bool comparison, 1, to n.
int count(Event::Kind kind) {
    int n = 0;
    for (const auto& e : automation::events()) n += e.kind == kind;
    return n;
}

TEST(Menus, IdentifiersChecksAndDispatchRules) {
    testing_layer::start();
    const auto bar = automation::menu_bar();
    // The four ADD_MENU_ITEM calls of the test layer give one menu of three items, because the
    // first call, with CMD_NONE, names the menu itself.
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].text, "&Test");
    EXPECT_EQ(bar[0].id, 1101);
    ASSERT_EQ(bar[0].items.size(), 3u);
    EXPECT_EQ(bar[0].items[0].id, 1102);
    EXPECT_TRUE(bar[0].items[0].routine);
    EXPECT_EQ(bar[0].items[1].id, win::CMD_EXIT);
    EXPECT_EQ(bar[0].items[1].command, win::CMD_EXIT);

    std::vector<int32_t> checked;
    // The routine records each CHECKED value it is handed. The ignored choice below records
    // nothing, so the vector ends as {0, 1}: one call before the check and one after.
    testing_layer::set_routine([&](int32_t c) { checked.push_back(c); });
    EXPECT_FALSE(testing_layer::run_routine());  // no child window yet: ignored
    EXPECT_EQ(count(Event::Kind::MenuIgnored), 1);
    win::OPEN_WINDOW_UNIT(10, "information");
    EXPECT_TRUE(testing_layer::run_routine());
    // Returns 1 because menu 1, item 1 exists. Item 9 and menu 2 do not, so the two calls at the
    // end return 0.
    EXPECT_EQ(win::SET_MENU_ITEM_STATE(1, 1, win::MENU_CHECKED), 1);
    EXPECT_TRUE(testing_layer::run_routine());
    EXPECT_TRUE(automation::menu_bar()[0].items[0].checked);
    EXPECT_EQ(checked, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(win::SET_MENU_ITEM_STATE(1, 1, win::MENU_GRAYED), 1);
    // A grayed item is not delivered, so run_routine reports false.
    EXPECT_FALSE(testing_layer::run_routine());
    EXPECT_EQ(win::SET_MENU_ITEM_STATE(1, 9, win::MENU_ENABLED), 0);
    EXPECT_EQ(win::SET_MENU_ITEM_STATE(2, 1, win::MENU_ENABLED), 0);
}

// Exit closes every window, a wait pending inside a routine ends, later commands are ignored.
TEST(Menus, ExitEndsTheProgramAndItsWaits) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    bool returned = false;
    testing_layer::set_routine([&](int32_t) {
        testing_layer::open_window(63);
        int32_t key = 0, x = 0, y = 0;
        win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key, x, y);
        returned = true;
    });
    // This action runs while the routine waits in AWAIT_MOUSE_EVENT and chooses item 2, Exit. The
    // wait never returns into the routine, yet the choice still counts as delivered.
    automation::queue_user_action([] { automation::choose_menu(1, 2); });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_FALSE(returned);
    EXPECT_TRUE(automation::program_ended());
    EXPECT_EQ(count(Event::Kind::Exit), 1);
    EXPECT_FALSE(automation::window(10)->open);
    EXPECT_FALSE(automation::window(63)->open);
    EXPECT_FALSE(testing_layer::run_routine());
}

// Exit queued by RUN_MENU_COMMAND runs when the loop next runs, not at once.
TEST(Menus, QueuedExitRunsWhenTheLoopRuns) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    win::RUN_MENU_COMMAND(win::CMD_EXIT);
    EXPECT_FALSE(automation::program_ended());
    automation::process_events();
    EXPECT_TRUE(automation::program_ended());
}

TEST(Menus, StatusBarCommandActsAtOnce) {
    testing_layer::start();
    EXPECT_TRUE(automation::status_bar_visible());
    // Unlike CMD_EXIT, this command is not queued: the bar is hidden before any events are
    // processed.
    win::RUN_MENU_COMMAND(win::CMD_STATUS_BAR);
    EXPECT_FALSE(automation::status_bar_visible());
}

struct StopCase {
    int32_t mode;
    int32_t answer;  // of the Yes/No box (mode 1); 0 when none is shown
    // ended means one Exit event is recorded; windows_open is whether window 10 is still open
    // afterwards.
    bool ended, windows_open;
};

// Lets gtest name a failing case by its mode and answer.
void PrintTo(const StopCase& c, std::ostream* os) { *os << "mode " << c.mode << ", answer " << c.answer; }

class StopProgram : public ::testing::TestWithParam<StopCase> {};

// Each case ends the program's work, so each runs in a process of its own.
TEST_P(StopProgram, FollowsTheExitMode) {
    const StopCase c = GetParam();
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    // Modes 1 to 3 are accepted with 0; mode 4 is refused with -1 at the end.
    ASSERT_EQ(win::SET_EXIT_MODE(c.mode), 0);
    if (c.answer) automation::queue_box_answer(c.answer);
    bool returned = false;
    testing_layer::set_routine([&](int32_t) {
        core::STOP_PROGRAM();
        returned = true;
    });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_FALSE(returned);
    EXPECT_TRUE(automation::program_ended());
    EXPECT_EQ(count(Event::Kind::Stop), 1);
    EXPECT_TRUE(automation::menu_bar()[0].items[0].grayed);   // the program's routine
    EXPECT_FALSE(automation::menu_bar()[0].items[1].grayed);  // a built-in command
    const auto boxes = automation::boxes();
    ASSERT_EQ(boxes.size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(boxes[0].text, "Program Terminated with exit code 0\nExit Window?");
        EXPECT_EQ(boxes[0].result, c.answer);
    }
    EXPECT_EQ(count(Event::Kind::Exit), c.ended ? 1 : 0);
    EXPECT_EQ(automation::window(10)->open, c.windows_open);
    EXPECT_FALSE(testing_layer::run_routine());  // grayed, or the program has ended
    EXPECT_EQ(win::SET_EXIT_MODE(4), -1);
}

// Names each case by mode and answer; for example, StopCase{1, 7, ...} becomes mode1_7.
INSTANTIATE_TEST_SUITE_P(ExitModes, StopProgram,
                         ::testing::Values(StopCase{1, 7, false, true},   // No: the windows stay
                                           StopCase{1, 6, true, false},   // Yes: the frame closes
                                           StopCase{2, 0, true, false},   // close them
                                           StopCase{3, 0, false, true}),  // keep all windows open
                         [](const auto& info) { return "mode" + std::to_string(info.param.mode) + "_" + std::to_string(info.param.answer); });

}  // namespace

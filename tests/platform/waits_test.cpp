#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation.h"
#include "platform/core/console.h"
#include "platform/core/window_ops.h"
#include "tests/platform/test_layer.h"

namespace {

using automation::Event;
using testing_layer::events_of;

// A table page's wait: left presses until the key state is exactly 1. The clicks go through the
// window's real mouse handling.
TEST(Waits, MouseWaitIgnoresAShiftedClickAndUnrequestedEvents) {
    testing_layer::start();
    automation::set_auto_answers(false);
    std::vector<int32_t> keys;
    testing_layer::set_routine([&](int32_t) {
        testing_layer::open_window(63);
        int32_t key = 0, x = 0, y = 0;
        do {
            const int32_t event = win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key, x, y);
            EXPECT_EQ(event, win::MOUSE_LEFT_DOWN);
            keys.push_back(key);
        } while (key != 1);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 40);
        win::CLOSE_WINDOW_UNIT(63);
    });
    automation::queue_user_action([] { automation::send_mouse(63, win::MOUSE_LEFT_DOWN, win::KEY_LEFT | win::KEY_SHIFT, 5, 5); });
    automation::queue_user_action([] {
        automation::send_mouse(63, win::MOUSE_RIGHT_DOWN, win::KEY_RIGHT, 6, 6);  // not requested
        automation::send_mouse(63, win::MOUSE_LEFT_DOWN, win::KEY_LEFT | win::KEY_CONTROL, 7, 7);
    });
    automation::queue_user_action([] { automation::send_mouse(63, win::MOUSE_LEFT_DOWN, win::KEY_LEFT, 30, 40); });
    win::OPEN_WINDOW_UNIT(10, "information");
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_EQ(keys, (std::vector<int32_t>{5, 9, 1}));
    EXPECT_FALSE(automation::program_ended());
    EXPECT_EQ(events_of(Event::Kind::MouseWait).size(), 3u);
}

// Queued answers: an event the mask does not request is skipped.
TEST(Waits, QueuedMouseAnswersFollowTheMask) {
    testing_layer::start();
    testing_layer::open_window(15);
    automation::queue_mouse(win::MOUSE_RIGHT_DOWN, win::KEY_RIGHT);
    automation::queue_mouse(win::MOUSE_LEFT_DOWN, win::KEY_LEFT | win::KEY_SHIFT, 3, 4);
    int32_t key = 0, x = 0, y = 0;
    EXPECT_EQ(win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key, x, y), win::MOUSE_LEFT_DOWN);
    EXPECT_EQ(key, 5);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // Nothing queued: the automatic answer, a right press for a right-button wait.
    EXPECT_EQ(win::AWAIT_MOUSE_EVENT(win::MOUSE_RIGHT_DOWN, key, x, y), win::MOUSE_RIGHT_DOWN);
    EXPECT_EQ(key, win::KEY_RIGHT);
}

// A menu routine's Enter wait on the GUI thread: the typed characters are shown, Backspace edits,
// Enter ends the wait; a menu command chosen meanwhile runs nested.
TEST(Waits, EnterWaitOnTheGuiThread) {
    testing_layer::start();
    automation::set_auto_answers(false);
    win::OPEN_WINDOW_UNIT(10, "information");
    bool nested = false;
    testing_layer::set_routine([&](int32_t) {
        testing_layer::set_routine([&](int32_t) { nested = true; });
        win::AWAIT_ENTER_LINE(10);
    });
    automation::queue_user_action([] {
        automation::send_keys(10, "ab");
        testing_layer::run_routine();  // the user chooses a menu item while the wait runs
        automation::send_keys(10, "\bc\n");
    });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_TRUE(nested);
    const auto waits = events_of(Event::Kind::EnterWait);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].detail, "ac");
    EXPECT_TRUE(waits[0].gui_thread);
    EXPECT_EQ(automation::window(10)->console_lines, (std::vector<std::string>{"ac"}));
    // The typed line is drawn in the window's text colour at the top.
    bool ink = false;
    for (int x = 0; x < 24 && !ink; ++x)
        for (int y = 0; y < 17 && !ink; ++y) ink = automation::pixel(10, x, y) == win::DEFAULT_PALETTE[15];
    EXPECT_TRUE(ink);
}

bool row_has_ink(int32_t unit, int row) {
    for (int y = row * 17; y < row * 17 + 17; ++y)
        for (int x = 0; x < 80; ++x)
            if (automation::pixel(unit, x, y) == win::DEFAULT_PALETTE[15]) return true;
    return false;
}

// Records written to unit 6 appear as lines of the default window (the first opened), from the
// top; a clear returns to the top; past the last row the surface scrolls.
TEST(Waits, UnitSixLinesAppearInTheDefaultWindow) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    win::WINDOW_LAYOUT three_rows;
    three_rows.columns = 40;
    three_rows.rows = 3;
    win::SET_WINDOW_LAYOUT(three_rows);
    win::OPEN_WINDOW_UNIT(15, "chart");  // active now, but not the default window
    core::console_write(" *** TERMINAL ERROR 2 from DEVCRG.");
    core::console_write("");
    EXPECT_EQ(automation::window(10)->console_lines,
              (std::vector<std::string>{" *** TERMINAL ERROR 2 from DEVCRG.", ""}));
    EXPECT_TRUE(automation::window(15)->console_lines.empty());
    EXPECT_TRUE(row_has_ink(10, 0));
    EXPECT_FALSE(row_has_ink(10, 1));

    win::ACTIVATE_WINDOW_UNIT(10);
    win::CLEAR_WINDOW(0);
    EXPECT_FALSE(row_has_ink(10, 0));
    core::console_write("again");
    EXPECT_TRUE(row_has_ink(10, 0));
    for (int i = 0; i < 40; ++i) core::console_write("line " + std::to_string(i));
    EXPECT_TRUE(row_has_ink(10, 1));
    EXPECT_FALSE(row_has_ink(10, 2));  // the next line is written there after scrolling
    EXPECT_EQ(automation::window(10)->console_lines.back(), "line 39");
}

// A notice drawn before a pause of the GUI thread is on the screen during the pause.
TEST(Waits, NoticeIsVisibleBeforeAGuiThreadPause) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    win::LOAD_FONT_LIST();
    automation::run_until([] { return automation::shown_pixel(10, 0, 0) != -1; });  // on the screen
    bool seen = false;
    automation::on_pause([&](int32_t ms) {
        EXPECT_EQ(ms, 2900);
        for (int y = 40; y < 62 && !seen; ++y)
            for (int x = 7; x < 200 && !seen; ++x) seen = automation::shown_pixel(10, x, y) == win::DEFAULT_PALETTE[14];
    });
    testing_layer::set_routine([](int32_t) {
        win::ACTIVATE_WINDOW_UNIT(10);
        win::CHOOSE_FONT("t'Arial Greek'h21w9i");
        win::SET_DRAW_COLOUR(14);
        win::MOVE_PEN(7, 40);
        win::DRAW_TEXT("Τα δεδομένα σου θα διαβαστούν");
        win::PAUSE_MS(2900);
        win::CLEAR_WINDOW(0);
    });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_TRUE(seen);
    const auto pauses = events_of(Event::Kind::Pause);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_TRUE(pauses[0].gui_thread);
    EXPECT_EQ(automation::pauses(), (std::vector<int32_t>{2900}));
}

// A real pause of the GUI thread holds the program: the main program's call and a queued command
// that arrive meanwhile are carried out only once the pause has ended.
TEST(Waits, ARealPauseHoldsCallsAndCommandsUntilItEnds) {
    testing_layer::start();
    testing_layer::open_window(10);
    automation::set_real_pauses(true);
    std::atomic<bool> pausing{false}, called{false};
    std::thread main_program([&] {
        while (!pausing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        win::SET_FRAME_CAPTION("set during the pause");
        called = true;
    });
    bool called_in_pause = true, ended_in_pause = true;
    std::string caption_in_pause;
    automation::on_pause([&](int32_t) {
        called_in_pause = called;
        ended_in_pause = automation::program_ended();
        caption_in_pause = automation::frame_caption();
    });
    const auto start = std::chrono::steady_clock::now();
    testing_layer::set_routine([&](int32_t) {
        win::RUN_MENU_COMMAND(win::CMD_EXIT);  // queued: it runs when the loop next runs
        pausing = true;
        win::PAUSE_MS(400);
    });
    ASSERT_TRUE(testing_layer::run_routine());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    main_program.join();
    EXPECT_FALSE(called_in_pause);
    EXPECT_FALSE(ended_in_pause);
    EXPECT_NE(caption_in_pause, "set during the pause");
    EXPECT_EQ(automation::frame_caption(), "set during the pause");
    EXPECT_TRUE(automation::run_until(automation::program_ended));
    EXPECT_EQ(automation::pauses(), (std::vector<int32_t>{400}));
}

}  // namespace

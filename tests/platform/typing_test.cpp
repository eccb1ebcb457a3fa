// Keys typed into a window reach its text only while a line read waits on that window. Typing on a
// table page or a chart that waits for a click, or in a window that waits for nothing, draws
// nothing, scrolls nothing and is not kept for a later read; a read's line holds only what was
// typed during it.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "tests/platform/test_layer.h"

namespace {

using automation::Event;
using testing_layer::events_of;

constexpr int32_t kUnit = 10;
// Three text rows of 17 pixels.
constexpr int kWidth = 200;
constexpr int kHeight = 51;
constexpr int kRows = 3;

// The window, opened once as the default window, then cleared to a picture: coloured stripes
// across every text row and a Greek title over them, as on a table page.
void draw_picture() {
    if (const auto window = automation::window(kUnit); !window || !window->open) {
        testing_layer::open_window(kUnit, kWidth, kHeight, "information");
        win::LOAD_FONT_LIST();
    }
    win::ACTIVATE_WINDOW_UNIT(kUnit);
    win::SET_BACKGROUND_COLOUR(7);
    win::CLEAR_WINDOW(0);
    for (int32_t i = 0; i < 10; ++i) {
        win::SET_DRAW_COLOUR(9 + i % 6);
        win::DRAW_RECT_PIXELS(3, i * 20, i, i * 20 + 11, kHeight - 1 - i);
    }
    win::CHOOSE_FONT("t'Arial Greek'h16w7b");
    win::SET_DRAW_COLOUR(0);
    win::MOVE_PEN(2, 2);
    win::DRAW_TEXT("ΕΙΣΡΟΕΣ");
}

std::vector<int32_t> surface() {
    std::vector<int32_t> pixels;
    pixels.reserve(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(automation::pixel(kUnit, x, y));
    return pixels;
}

void paste(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    win::RUN_MENU_COMMAND(win::CMD_PASTE);
    automation::process_events();  // the queued command runs
}

// With no line read on the window, typed and pasted keys change nothing: not the picture, not the
// console, and a click wait that is pending still takes its click.
TEST(Typing, KeysWithNoLineReadChangeNothing) {
    testing_layer::start();
    struct Case {
        const char* name;
        bool click_wait;  // the keys come while a table page's click wait is pending
        std::function<void()> keys;
    };
    const Case cases[] = {
        {"letters, Greek ones, and Backspace during a click wait", true,
         [] { automation::send_keys(kUnit, "abΣωΆ ;\b\b"); }},
        {"one Return more than the window has rows, during a click wait", true,
         [] { automation::send_keys(kUnit, "x" + std::string(kRows + 1, '\n')); }},
        {"a paste of two lines while nothing waits", false, [] { paste("ab\ncd"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        automation::reset();
        automation::set_auto_answers(false);
        draw_picture();
        const std::vector<int32_t> before = surface();
        if (c.click_wait) {
            testing_layer::set_routine([](int32_t) {
                win::ACTIVATE_WINDOW_UNIT(kUnit);
                int32_t key = 0, x = 0, y = 0;
                EXPECT_EQ(win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key, x, y), win::MOUSE_LEFT_DOWN);
            });
            automation::queue_user_action([&] {
                c.keys();
                automation::send_mouse(kUnit, win::MOUSE_LEFT_DOWN, win::KEY_LEFT, 5, 5);
            });
            ASSERT_TRUE(testing_layer::run_routine());
            EXPECT_EQ(events_of(Event::Kind::MouseWait).size(), 1u);
        } else {
            c.keys();
        }
        EXPECT_FALSE(automation::program_ended());
        EXPECT_TRUE(surface() == before) << "the picture changed";
        EXPECT_TRUE(automation::window(kUnit)->console_lines.empty());
        EXPECT_TRUE(events_of(Event::Kind::EnterWait).empty());
    }
}

// The lines of the line reads that follow keys typed outside them, and of a read answered from
// the main program's thread.
TEST(Typing, AReadsLineHoldsOnlyWhatWasTypedDuringIt) {
    testing_layer::start();
    struct Case {
        const char* name;
        int reads;                    // line reads made one after the other by a menu routine
        std::function<void()> first;  // the user's hand, before the reads begin
        std::vector<std::function<void()>> during;  // the user's hand in each read
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"letters typed before the read", 1, [] { automation::send_keys(kUnit, "xyz"); },
         {[] { automation::send_keys(kUnit, "ok\n"); }}, {"ok"}},
        {"what follows the Return of a paste", 2, [] {},
         {[] { paste("ok\nxyz"); }, [] { automation::send_keys(kUnit, "2\n"); }}, {"ok", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        automation::reset();
        automation::set_auto_answers(false);
        draw_picture();
        c.first();
        testing_layer::set_routine([&](int32_t) {
            for (int i = 0; i < c.reads; ++i) win::AWAIT_ENTER_LINE(kUnit);
        });
        for (const auto& hand : c.during) automation::queue_user_action(hand);
        ASSERT_TRUE(testing_layer::run_routine());
        std::vector<std::string> lines;
        for (const Event& e : events_of(Event::Kind::EnterWait)) lines.push_back(e.detail);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(automation::window(kUnit)->console_lines, c.lines);
        EXPECT_FALSE(automation::program_ended());
    }
}

// The start screen's read is made by the main program's thread: what is typed in it, as keys
// through the window, is its line.
TEST(Typing, KeysAnswerALineReadOfTheMainProgramThread) {
    testing_layer::start();
    automation::set_auto_answers(false);
    draw_picture();
    automation::queue_user_action([] { automation::send_keys(kUnit, "ab\n"); });
    std::thread main_program([] {
        try {
            win::AWAIT_ENTER_LINE(kUnit);
        } catch (const automation::ProgramEnded&) {  // the read starved: the keys did not reach it
        }
    });
    const bool answered = automation::run_until([] { return !events_of(Event::Kind::EnterWait).empty(); });
    main_program.join();
    ASSERT_TRUE(answered);
    const auto waits = events_of(Event::Kind::EnterWait);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].detail, "ab");
    EXPECT_FALSE(waits[0].gui_thread);
    EXPECT_EQ(automation::window(kUnit)->console_lines, (std::vector<std::string>{"ab"}));
}

}  // namespace

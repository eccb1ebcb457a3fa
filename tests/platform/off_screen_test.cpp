// The layer as the fuzz targets start it: the frame off the screen and no transcript. Windows still
// open, take their layout, are drawn and waited on, and pauses pass; nothing goes on the screen and
// nothing is recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <stdexcept>

#include "platform/automation.h"
#include "platform/core/window_ops.h"

namespace {

TEST(OffScreen, WindowsAreDrawnButNothingIsShownOrRecorded) {
    automation::Options options;
    options.frame_off_screen = true;
    options.transcript = false;
    try {
        automation::start(options);
    } catch (const std::logic_error&) {
        GTEST_SKIP() << "the layer was started by another case of this process";
    }
    constexpr int32_t unit = 63;
    win::SET_WINDOW_PLACEMENT(win::FRAME_TARGET, {4, 0, 0, 650, 820});  // as a table page does
    ASSERT_EQ(win::OPEN_WINDOW_UNIT(unit, "page"), 0);
    win::WINDOW_LAYOUT layout;
    layout.columns = 80;
    layout.rows = 20;
    ASSERT_TRUE(win::SET_WINDOW_LAYOUT(layout));
    win::SET_BACKGROUND_COLOUR(15);
    win::CLEAR_WINDOW(0);
    win::SET_DRAW_COLOUR(4);
    win::DRAW_RECT_PIXELS(win::SHAPE_FILL, 10, 10, 19, 19);
    win::PAUSE_MS(300);
    int32_t key = 0, x = 0, y = 0;
    EXPECT_EQ(win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key, x, y), win::MOUSE_LEFT_DOWN);
    automation::process_events();

    EXPECT_EQ(automation::pixel(unit, 15, 15), win::DEFAULT_PALETTE[4]);   // drawn
    EXPECT_EQ(automation::pixel(unit, 25, 15), win::DEFAULT_PALETTE[15]);  // cleared
    EXPECT_EQ(automation::pixel(unit, 80 * 8 - 1, 20 * 17 - 1), win::DEFAULT_PALETTE[15]);  // the layout's size
    EXPECT_EQ(automation::shown_pixel(unit, 15, 15), -1);  // never painted
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    EXPECT_TRUE(automation::windows().empty());
    EXPECT_TRUE(automation::events().empty());
    EXPECT_TRUE(automation::pauses().empty());
}

}  // namespace

// A pause of the GUI thread freezes the program but not its look: a drop-down menu that has just
// closed leaves no picture of itself over the information window while the notice that follows it
// holds the thread. The screen is read from the X server's framebuffer.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <string>

#include "platform/automation.h"
#include "tests/desktop/desktop.h"
#include "tests/support/program.h"

namespace {

QAction* action_named(const QList<QAction*>& actions, const char* text) {
    for (auto* a : actions)
        if (a->text() == QString::fromUtf8(text)) return a;
    return nullptr;
}

// A click at a point of the screen; the pointer then leaves for the screen's far corner, so that
// the screen shows no pointer over what the case looks at.
bool click_at(QPoint global) {
    return desktop::xdotool({"mousemove", "--sync", std::to_string(global.x()), std::to_string(global.y()), "click", "1",
                             "mousemove", "1270", "1010"});
}

TEST(PauseOnScreen, AClosedMenuLeavesNoPictureOverTheInformationWindow) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    support::start_program();
    automation::set_real_pauses(true);
    auto* frame = desktop::frame();
    ASSERT_NE(frame, nullptr);
    QWidget* info = desktop::child_view("Eνδείξεις - Κατατοπιστικές πληροφορίες");
    ASSERT_NE(info, nullptr);

    // The menu "&Αρχικές διαδικασίες" drops down over the information window.
    auto* bar = frame->menuBar();
    QAction* title = action_named(bar->actions(), "&Αρχικές διαδικασίες");
    ASSERT_NE(title, nullptr);
    QMenu* menu = title->menu();
    ASSERT_TRUE(click_at(bar->mapToGlobal(bar->actionGeometry(title).center())));
    ASSERT_TRUE(automation::run_until([&] { return menu->isVisible(); }));
    automation::run_until([] { return false; }, 400);  // shown and painted
    // Where the menu lies over the frame; most of it over the information window, title bar included.
    const QRect over = QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size()) &
                       QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    const QRect over_info = over & QRect(info->mapToGlobal(QPoint(0, 0)), info->size());
    ASSERT_GT(over_info.width() * over_info.height(), 2000) << "the menu does not cover the information window";
    const QImage menu_picture = menu->grab().toImage();
    const QPoint menu_at = menu->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(desktop::agreement(desktop::framebuffer(), menu_picture, menu_at, over), 0.9)
        << "the framebuffer does not show the open menu";

    // "&Ανάγνωση δεδομένων" without a data file: a notice held for 4000 ms. At the end of the pause,
    // before anything that waited for it runs, the screen shows the frame there as it is.
    QAction* read = action_named(menu->actions(), "&Ανάγνωση δεδομένων");
    ASSERT_NE(read, nullptr);
    double window_shown = 0.0, menu_shown = 1.0;
    int32_t paused = 0;
    automation::on_pause([&](int32_t ms) {
        paused = ms;
        const QImage screen = desktop::framebuffer();
        window_shown = desktop::agreement(screen, frame->grab().toImage(), frame->mapToGlobal(QPoint(0, 0)), over);
        menu_shown = desktop::agreement(screen, menu_picture, menu_at, over);
    });
    ASSERT_TRUE(click_at(menu->mapToGlobal(menu->actionGeometry(read).center())));
    ASSERT_TRUE(automation::run_until([&] { return paused != 0; }, 20000));
    EXPECT_EQ(paused, 4000);
    EXPECT_GT(window_shown, 0.99);
    EXPECT_LT(menu_shown, 0.5);
    EXPECT_FALSE(menu->isVisible());
    if (HasFailure()) desktop::keep_screen("pause-after-menu");
}

}  // namespace

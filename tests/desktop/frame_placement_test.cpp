// Under a window manager the frame stands where the program puts it, from the first moment on:
// its outer top-left corner at the screen's corner, its interior 802 x 400 after start-up and
// 820 x 650 from the first table page on. Several runs, each in a process of its own, since a
// window manager's own placement shows in some runs only.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QWindow>

#include "platform/automation.h"
#include "tests/desktop/desktop.h"
#include "tests/support/program.h"

namespace {

struct Placement {
    QPoint corner;    // the frame's outer top-left corner, window manager's decoration included
    QSize interior;   // below the menu bar
    double menu_bar_on_screen = 0.0;  // share of the menu bar's pixels the framebuffer shows there
};

Placement placement_now() {
    automation::process_events();
    auto* frame = desktop::frame();
    if (!frame) return {};
    Placement p;
    p.corner = frame->windowHandle()->frameGeometry().topLeft();
    p.interior = qobject_cast<QMdiArea*>(frame->centralWidget())->size();
    auto* bar = frame->menuBar();
    p.menu_bar_on_screen = desktop::agreement(desktop::framebuffer(), bar->grab().toImage(),
                                              bar->mapToGlobal(QPoint(0, 0)), QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    return p;
}

void expect_placement(const Placement& p, QSize interior) {
    EXPECT_EQ(p.corner, QPoint(0, 0));
    EXPECT_EQ(p.interior, interior);
    // The window system agrees: the menu bar is on the screen where the frame says it is.
    EXPECT_GT(p.menu_bar_on_screen, 0.98);
}

class FramePlacement : public ::testing::TestWithParam<int> {};

TEST_P(FramePlacement, AtTheCornerAfterStartUpAndFromTheFirstTablePageOn) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    support::start_program();
    {
        SCOPED_TRACE("after start-up");
        expect_placement(placement_now(), QSize(802, 400));
    }

    // A sample file opened, read and shown: the first table page enlarges the frame in place.
    automation::queue_file_choice(std::string(DROVENA_EXAMPLE_DIR) + "/rates_example.d");
    ASSERT_TRUE(automation::choose_menu(1, 1));
    ASSERT_TRUE(automation::choose_menu(3, 1));
    Placement on_page;
    automation::queue_user_action([&] { on_page = placement_now(); });
    ASSERT_TRUE(automation::choose_menu(3, 3));
    {
        SCOPED_TRACE("while the first table page waits");
        expect_placement(on_page, QSize(820, 650));
    }
    {
        SCOPED_TRACE("after the pages");
        expect_placement(placement_now(), QSize(820, 650));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FramePlacement, ::testing::Range(1, 7),
                         [](const auto& info) { return "run" + std::to_string(info.param); });

}  // namespace

// The real program on a user's road to the chart of one stage's desired and optimal paths, driven
// with xdotool: Enter on the start screen; shares_example.d opened, read and shown; the optimal
// control with its four tables; the chart of stage x_ 1, closed with a click in it; then Theil's U
// and the RMSE in the information window, which wait for Enter. The Return that follows, with no
// click in between, must end that wait although the window that had the keyboard (the chart's) is
// gone. Along the whole road the program writes nothing to its standard error, and the file
// dialog's history lands in the run's own configuration folder.
//
// On the same road, letters and Returns typed on a table page that waits for its click leave the
// screen as it was, and the click then goes on as before.
//
// What the program shows is read from the screen: the information window's interior, found at
// start-up as the extent of its background, and whether a page or a chart stands over it.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/window_ops.h"
#include "tests/desktop/desktop.h"
#include "tests/desktop/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using desktop::choose;
using desktop::kFrame;
using desktop::names_in;
using desktop::press;
using desktop::wait_for;
using desktop::within;

// The information window's background: colour 4 of the program's palette (whose entries are
// 0xBBGGRR values), which the program sets at start-up.
QRgb background() {
    const int32_t v = win::DEFAULT_PALETTE[4];
    return qRgb(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

// The pointer out of the way, at the screen's far corner (the frame never reaches it), so that the
// screen shows no pointer over the information window. The keyboard focus stays where it was.
bool park_pointer() { return desktop::xdotool({"mousemove", "1270", "1010"}); }

// A left click at (x, y) in the frame, the pointer parked after it.
bool click_in_frame(int x, int y) {
    return desktop::point_into(kFrame, x, y) && desktop::click("0.1") && park_pointer();
}

// The bounding box of the screen's pixels of the background colour.
QRect extent_of_background(const QImage& screen) {
    const QRgb colour = background();
    QRect box;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if ((row[x] & 0xffffff) == (colour & 0xffffff)) box |= QRect(x, y, 1, 1);
    }
    return box;
}

// What the screen shows of the information window.
struct InfoView {
    QImage interior;       // the interior as shown
    bool covered = false;  // a child window (a page, a chart) stands over it: its left strip shows no background
    int marks = 0;         // pixels of the interior that are not background: text, or whatever covers it
    bool bare() const { return !covered && marks == 0; }
};

InfoView look(const QRect& interior) {
    InfoView view;
    const QImage screen = desktop::framebuffer();
    if (screen.isNull()) return view;
    view.interior = screen.copy(interior);
    const QRgb colour = background() & 0xffffff;
    int strip_background = 0;
    for (int y = 0; y < view.interior.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(view.interior.constScanLine(y));
        for (int x = 0; x < view.interior.width(); ++x) {
            const bool is_background = (row[x] & 0xffffff) == colour;
            if (!is_background) ++view.marks;
            // A strip along the left edge, below where notices write: every child window opens at
            // the frame's top left corner and covers it.
            if (is_background && x >= 2 && x < 8 && y >= 60 && y < 200) ++strip_background;
        }
    }
    view.covered = strip_background == 0;
    return view;
}

// Waits until the information window is bare (uncovered, nothing written in it) and stays so for
// `quiet`: the routine on show has ended. False when that does not come within the limit.
bool until_bare(const QRect& interior, std::chrono::milliseconds quiet, std::chrono::milliseconds limit = 20s) {
    auto bare_since = std::chrono::steady_clock::now();
    return within(limit, [&] {
        const auto now = std::chrono::steady_clock::now();
        if (!look(interior).bare()) bare_since = now;
        return now - bare_since >= quiet;
    });
}

// Waits until the interior has stopped changing (two looks 300 ms apart alike); the last look.
InfoView settled(const QRect& interior) {
    InfoView last = look(interior);
    within(10s, [&] {
        std::this_thread::sleep_for(300ms);
        InfoView now = look(interior);
        const bool same = now.interior == last.interior;
        last = std::move(now);
        return same;
    });
    return last;
}

// Clicks through the table pages of a routine: each page is clicked once it stands over the
// information window, and has to go on that click; the pages end when the window stays bare for
// 1.5 s. The number of pages clicked, or -1 (with the reason in `why`) when a page does not come
// or does not go.
int click_through_pages(const QRect& interior, std::string& why) {
    for (int pages = 0;; ++pages) {
        bool page = false;
        auto bare_since = std::chrono::steady_clock::now();
        const bool came = within(30s, [&] {
            const InfoView v = look(interior);
            const auto now = std::chrono::steady_clock::now();
            if (v.covered) {
                page = true;
                return true;
            }
            if (v.marks != 0) bare_since = now;
            return now - bare_since >= 1500ms;
        });
        if (!came) {
            why = "after page " + std::to_string(pages) + " neither a page nor a bare information window came";
            return -1;
        }
        if (!page) return pages;
        const InfoView shown = settled(interior);  // the page drawn, its wait begun
        std::this_thread::sleep_for(300ms);
        if (!click_in_frame(300, 300)) {
            why = "no click";
            return -1;
        }
        if (!within(10s, [&] { return look(interior).interior != shown.interior; })) {
            why = "page " + std::to_string(pages + 1) + " stayed after a left click in it";
            return -1;
        }
    }
}

// The screen is kept at a failure while the program still shows it.
struct ScreenOnFailure {
    const char* name;
    bool program_ended = false;
    ~ScreenOnFailure() {
        if (::testing::Test::HasFailure() && !program_ended) desktop::keep_screen(name);
    }
};

// The road's beginning: the program started in the run's data folder, with the sample and the
// optimal control's file copied there; Enter on the start screen; the sample opened and read; the
// initial data chosen, whose first page comes next. `interior` is the information window's interior
// on the screen.
void start_and_show_initial_data(desktop::ProgramRun& run, QRect& interior) {
    for (const char* name : {"shares_example.d", "OPTIMAL_CONTROL.d"})
        fs::copy_file(fs::path(DROVENA_EXAMPLE_DIR) / name, run.data() / name);
    const fs::path sample = run.data() / "shares_example.d";

    ASSERT_TRUE(park_pointer());
    ASSERT_TRUE(run.start());

    // 1. The start screen, drawn in the information window, waits for Enter; then the
    // instructions, for 4800 ms.
    ASSERT_TRUE(wait_for(kFrame));
    ASSERT_TRUE(within(20s, [&] {
        interior = extent_of_background(desktop::framebuffer());
        return interior.width() > 400 && interior.height() > 200;
    })) << "no information window on the screen";
    const InfoView start_screen = settled(interior);
    ASSERT_GT(start_screen.marks, 1000) << "the start screen is empty";
    std::this_thread::sleep_for(500ms);  // the Enter wait begun
    ASSERT_TRUE(press({"Return"}, "0.1"));
    EXPECT_TRUE(within(5s, [&] { return look(interior).interior != start_screen.interior; }))
        << "Enter on the start screen did nothing";
    ASSERT_TRUE(until_bare(interior, 500ms)) << "the instructions after the start screen did not go";

    // 2. The file chosen in the dialog, its box; the notice (2900 ms). Read (notice 3800 ms);
    // show the initial data: its pages, then the verdict on stability (2500 ms).
    ASSERT_TRUE(choose(1, 1, "0.2"));
    ASSERT_TRUE(desktop::point_into("Select and open the datafile", 10, 10));
    ASSERT_TRUE(desktop::xdotool({"type", "--delay", "5", sample.string()}));
    ASSERT_TRUE(press({"Return"}));
    ASSERT_TRUE(wait_for("Pathname"));
    ASSERT_TRUE(press({"Return"}, "0.3"));
    ASSERT_TRUE(park_pointer());
    ASSERT_TRUE(within(5s, [&] { return look(interior).marks > 0; })) << "the opened file showed no notice";
    ASSERT_TRUE(until_bare(interior, 1s)) << "the notice of the opened file did not go";
    ASSERT_TRUE(choose(3, 1, "0.5"));
    ASSERT_TRUE(park_pointer());
    ASSERT_TRUE(within(5s, [&] { return look(interior).marks > 0; })) << "reading showed no notice";
    ASSERT_TRUE(until_bare(interior, 1s)) << "the notice of the reading did not go";
    ASSERT_TRUE(choose(3, 2, "0.3"));
}

// The program ends on SIGTERM, having written nothing to its standard error.
void end_quietly(desktop::ProgramRun& run, ScreenOnFailure& screen) {
    screen.program_ended = true;
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    const int status = run.wait_for_end(15s);
    ASSERT_NE(status, -1) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(run.errors(), "") << "the program's standard error along the road";
}

TEST(ChartRoad, EnterEndsTheWaitUnderTheChartsStatisticsWithNoClickBefore) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    desktop::ProgramRun run("chart-road");
    ScreenOnFailure screen{"chart-road"};
    QRect interior;
    start_and_show_initial_data(run, interior);
    if (HasFatalFailure()) return;
    std::string why;
    const int initial_pages = click_through_pages(interior, why);
    ASSERT_GT(initial_pages, 0) << "initial data: " << why;

    // 3. The optimal control: desired path, weights, optimal states, optimal recruits.
    ASSERT_TRUE(choose(4, 6, "0.3"));
    const int control_pages = click_through_pages(interior, why);
    ASSERT_GE(control_pages, 4) << "optimal control: " << why;

    // 4. The chart of one stage: "x_ 1", the first of the sorted list, which takes the focus with
    // Tab from the OK button; Down selects it, Return presses OK.
    ASSERT_TRUE(choose(4, 7, "0.3"));
    ASSERT_TRUE(wait_for("Επιλογή ενός ονόματος για γράφημα"));
    ASSERT_TRUE(press({"Tab", "Down"}));
    ASSERT_TRUE(press({"Return"}, "0.1"));

    // 5. The chart waits for a left click in it.
    ASSERT_TRUE(within(10s, [&] { return look(interior).covered; })) << "no chart came";
    settled(interior);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(click_in_frame(300, 300));

    // 6. Theil's U, the RMSE and "(Πάτησε το Enter)" in the information window, waiting for Enter.
    ASSERT_TRUE(within(10s, [&] {
        const InfoView v = look(interior);
        return !v.covered && v.marks > 0;
    })) << "the chart did not go on a left click in it, or no statistics followed";
    const InfoView statistics = settled(interior);
    ASSERT_FALSE(statistics.covered);
    ASSERT_GT(statistics.marks, 1000) << "the statistics are missing";
    std::this_thread::sleep_for(500ms);  // the Enter wait begun
    ASSERT_TRUE(press({"Return"}, "0.1"));
    const bool cleared = until_bare(interior, 300ms, 5s);
    EXPECT_TRUE(cleared) << "Return did not end the Enter wait under Theil's U and the RMSE: the information "
                            "window still shows them (the keyboard stayed with the closed chart?)";
    if (!cleared) desktop::keep_screen("chart-road");

    // 7. The program ends on SIGTERM. Along the whole road it wrote nothing to its standard error;
    // the file dialog remembered the data folder in the run's own configuration folder.
    end_quietly(run, screen);
    if (HasFatalFailure()) return;
    const fs::path history = run.config() / "QtProject.conf";
    EXPECT_NE(desktop::contents(history).find(run.data().string()), std::string::npos)
        << history << " does not name the data folder:\n"
        << desktop::contents(history);
    EXPECT_EQ(names_in(run.data()), (std::set<std::string>{"shares_example.d", "OPTIMAL_CONTROL.d"}));
}

// Letters and Returns typed on the first page of the initial data, which waits for a left click,
// change nothing on the screen: not a letter drawn, no line scrolled. The click then takes the
// page away as before, and the remaining pages follow.
TEST(ChartRoad, KeysTypedOnATablePageLeaveItAsItIs) {
    if (!desktop::have_display()) GTEST_SKIP() << "needs an X server (scripts/with_xserver.sh)";
    desktop::ProgramRun run("page-keys");
    ScreenOnFailure screen{"page-keys"};
    QRect interior;
    start_and_show_initial_data(run, interior);
    if (HasFatalFailure()) return;

    // The page of the initial data has 20 text rows: one Return more scrolls on the code that
    // drew the typing.
    constexpr int kPageTextRows = 20;
    ASSERT_TRUE(park_pointer());  // off the menu bar, where choosing the item left it
    ASSERT_TRUE(within(30s, [&] { return look(interior).covered; })) << "no page of the initial data came";
    const InfoView page = settled(interior);
    std::this_thread::sleep_for(300ms);  // the page's click wait begun
    const QImage before = desktop::framebuffer();
    ASSERT_FALSE(before.isNull());
    ASSERT_TRUE(desktop::xdotool({"type", "--delay", "20", "abc xyz"}));
    ASSERT_TRUE(press(std::vector<std::string>(kPageTextRows + 1, "Return"), "0.3"));
    settled(interior);
    std::this_thread::sleep_for(300ms);
    const QImage after = desktop::framebuffer();
    EXPECT_TRUE(after == before) << "the screen changed under typing on a table page";
    if (after != before) desktop::keep_screen("page-keys");

    ASSERT_TRUE(click_in_frame(300, 300));
    EXPECT_TRUE(within(10s, [&] { return look(interior).interior != page.interior; }))
        << "the page stayed after a left click in it";
    std::string why;
    EXPECT_GE(click_through_pages(interior, why), 0) << "initial data: " << why;
    end_quietly(run, screen);
}

}  // namespace

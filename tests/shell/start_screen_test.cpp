#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "tests/support/program.h"

namespace {

using automation::DrawnShape;
using automation::DrawnText;
using automation::Event;

const std::string kTitle = "Eνδείξεις - Κατατοπιστικές πληροφορίες";
const std::string kPrompt = "(Προσοχή! Τώρα πάτησε το ENTER για τη σωστή λειτουργία του προγράμματος)";

int32_t colour(int index) { return win::DEFAULT_PALETTE[static_cast<std::size_t>(index)]; }

struct Placed {
    int x, y;
    std::string font;
    int colour;
};

// The start screen, from the frame's dress to the idle state.
TEST(StartScreen, DrawsItsTextsOutlinesAndInstructions) {
    support::start_program();
    EXPECT_EQ(automation::frame_caption(), " Ειδικές Εφαρμογές");
    EXPECT_FALSE(automation::status_bar_visible());
    EXPECT_EQ(automation::frame_interior_size().x, 802);
    EXPECT_EQ(automation::frame_interior_size().y, 400);
    EXPECT_EQ(automation::frame_position().x, 0);
    EXPECT_EQ(automation::frame_position().y, 0);

    const auto info = automation::window(10);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, kTitle);
    EXPECT_TRUE(info->open);
    EXPECT_EQ(info->layout.columns, 150);
    EXPECT_EQ(info->layout.rows, 18);
    EXPECT_EQ(state::INFO_YPIXELS, info->layout.height);
    EXPECT_EQ(state::DATA_UNIT, 8);
    EXPECT_FALSE(state::WAIT_ENTER);
    EXPECT_FALSE(state::FILE_OPEN);

    // Before Enter (generation 1, after the first clear): four credit lines and the prompt.
    std::vector<DrawnText> start, after;
    for (const auto& t : info->texts) (t.generation == 1 ? start : after).push_back(t);
    const Placed credits[] = {
        {120, 20, "t'Arial Greek'h22w10b", 10},
        {150, 55, "t'Arial Greek'h22w10b", 14},
        {80, 90, "t'Arial Greek'h22w10b", 14},
        {140, 130, "t'Arial Greek'h18w8b", 11},
        {60, 170, "t'Arial Greek'h16w7b", 15},
    };
    ASSERT_EQ(start.size(), 5u);
    for (std::size_t i = 0; i < start.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(start[i].x, credits[i].x);
        EXPECT_EQ(start[i].y, credits[i].y);
        EXPECT_EQ(start[i].font, credits[i].font);
        EXPECT_EQ(start[i].family, "Liberation Sans");
        EXPECT_EQ(start[i].rgb, colour(credits[i].colour));
        EXPECT_FALSE(start[i].text.empty());
    }
    EXPECT_EQ(start[4].text, kPrompt);

    // Three white outlines at d = 0, 2.2, 4.4 from the window's outer rectangle.
    const auto outer = win::GET_WINDOW_OUTER_RECT(10);
    const double W = (outer.right - outer.left) - 35, H = (outer.bottom - outer.top) - 57;
    ASSERT_EQ(info->shapes.size(), 3u);
    const int corners[3][4] = {{1, 1, static_cast<int>(W), static_cast<int>(H)},
                               {3, 3, static_cast<int>(W - 2.2 + 0.5), static_cast<int>(H - 2.2 + 0.5)},
                               {5, 5, static_cast<int>(W - 4.4 + 0.5), static_cast<int>(H - 4.4 + 0.5)}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const DrawnShape& s = info->shapes[static_cast<std::size_t>(k)];
        EXPECT_EQ(s.kind, DrawnShape::Kind::Rect);
        EXPECT_EQ(s.control, 2);
        EXPECT_EQ(s.rgb, colour(15));
        EXPECT_EQ(s.generation, 1);
        ASSERT_EQ(s.points.size(), 2u);
        EXPECT_EQ(s.points[0].x, corners[k][0]);
        EXPECT_EQ(s.points[0].y, corners[k][1]);
        EXPECT_EQ(s.points[1].x, corners[k][2]);
        EXPECT_EQ(s.points[1].y, corners[k][3]);
    }
    // The outlines lie inside the part of the surface the window shows.
    EXPECT_LT(H, info->layout.height);
    EXPECT_GT(W, 600);

    // After Enter: the four instruction lines in white, then the pause and the final clear.
    const Placed instructions[] = {{95, 40, "", 15}, {85, 65, "", 15}, {35, 85, "", 15}, {100, 105, "", 15}};
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, instructions[i].x);
        EXPECT_EQ(after[i].y, instructions[i].y);
        EXPECT_EQ(after[i].font, "t'Arial Greek'h20w10b");
        EXPECT_EQ(after[i].rgb, colour(15));
        EXPECT_EQ(after[i].generation, 2);
    }
    EXPECT_EQ(after[0].text, "....Για το άνοιγμα του αρχείου των δεδομένων....");
    EXPECT_EQ(after[3].text, "για τέλος, ή δες τις Βοηθητικές πληροφορίες.");
    EXPECT_EQ(automation::pauses(), (std::vector<int32_t>{4800}));
    EXPECT_EQ(info->clears, 3);
    EXPECT_EQ(info->background_rgb, colour(4));
    // Dark red and empty at the end.
    EXPECT_EQ(automation::pixel(10, 100, 45), colour(4));
    EXPECT_EQ(automation::pixel(10, 1, 1), colour(4));

    // The main program's calls were made on its own thread.
    for (const auto& e : automation::events())
        if (e.kind == Event::Kind::Pause || e.kind == Event::Kind::EnterWait) {
            EXPECT_FALSE(e.gui_thread);
        }
}

// WAIT_ENTER is true while the start screen waits for Enter, and only then.
TEST(StartScreen, WaitEnterIsTrueOnlyDuringTheWait) {
    bool during = false;
    automation::queue_user_action([&] { during = state::WAIT_ENTER; });
    EXPECT_FALSE(state::WAIT_ENTER);
    support::start_program();
    EXPECT_TRUE(during);
    EXPECT_FALSE(state::WAIT_ENTER);
}

// Text typed before Enter is shown in the information window until the clear after the wait.
TEST(StartScreen, TypedLineIsShownThenDiscarded) {
    automation::queue_enter("abc");
    support::start_program();
    const auto info = automation::window(10);
    EXPECT_EQ(info->console_lines, (std::vector<std::string>{"abc"}));
    for (const auto& e : automation::events())
        if (e.kind == Event::Kind::EnterWait) {
            EXPECT_EQ(e.detail, "abc");
        }
    EXPECT_EQ(automation::pixel(10, 4, 8), colour(4));  // cleared
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "display/table_printer.h"
#include "platform/core/window_ops.h"
#include "shell/menu_bar.h"
#include "shell/routine_guard.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/table_request.h"
#include "tests/support/program.h"

namespace {

const std::string kRefusalCaption = " Εκτελείται ήδη άλλη εργασία ";

int refusals() {
    int n = 0;
    for (const auto& b : automation::boxes())
        if (b.caption == kRefusalCaption) {
            EXPECT_EQ(b.style, win::MSG_WARNING);
            EXPECT_EQ(b.text,
                      " Ολοκλήρωσε πρώτα την τρέχουσα εμφάνιση: κλείσε με κλικ τη σελίδα του πίνακα ή το γράφημα,"
                      " κλείσε το πλαίσιο επιλογής αρχείου ή το πλαίσιο του γραφήματος, ή πάτησε στο παράθυρο"
                      " ενδείξεων το δεξί πλήκτρο του ποντικιού ή το Enter, όπου σου ζητείται, και διάλεξε ξανά"
                      " την εργασία. ");
            ++n;
        }
    return n;
}

int others_run = 0;

// A result table of two rows and two columns, shown by the table printer: one page that waits for
// its click.
void table_page(int32_t) {
    for (int r = 1; r <= 2; ++r) {
        state::ROW_NUMBERS(r) = r;
        for (int c = 1; c <= 2; ++c) state::TABLE(r, c) = static_cast<float>(10 * r + c);
    }
    state::COL_LABELS(1) = "    x_ 1";
    state::COL_LABELS(2) = "    x_ 2";
    display::PRINTNNN(2, 2, state::KIND_OC_DESIRED, false, state::COL_LABELS);
}

// A bar with a table routine, another routine, a routine that arms a chart request (as the chart
// items do), the help and a built-in command.
bool test_bar() {
    using namespace win;
    ADD_MENU_ITEM(1, MENU_ENABLED, "&Test", CMD_NONE);
    ADD_MENU_ITEM(1, MENU_ENABLED, "&Table", shell::one_at_a_time(table_page));
    ADD_MENU_ITEM(1, MENU_ENABLED, "&Other", shell::one_at_a_time([](int32_t) { ++others_run; }));
    ADD_MENU_ITEM(1, MENU_ENABLED, "&Chart", [](int32_t) { state::STOCK_CHART_REQ = true; });
    ADD_MENU_ITEM(1, MENU_ENABLED, "&Help", shell::GET_HELP);
    return ADD_MENU_ITEM(1, MENU_ENABLED, "&Fit", CMD_SIZE_TO_FIT);
}

TEST(RoutineGuard, SecondRoutineRefusedWhileATablePageWaits) {
    automation::start({test_bar, {}});
    win::OPEN_WINDOW_UNIT(10, "information");
    bool running_inside = false;
    std::vector<bool> delivered;
    std::optional<automation::WindowRecord> page_before, page_after;
    automation::queue_user_action([&] {
        running_inside = shell::routine_running();
        page_before = automation::window(63);
        for (int item : {2, 1, 3, 4, 5}) delivered.push_back(automation::choose_menu(1, item));
        page_after = automation::window(63);
    });
    ASSERT_TRUE(automation::choose_menu(1, 1));
    EXPECT_TRUE(running_inside);
    EXPECT_EQ(delivered, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(refusals(), 2);  // "Other" and a second "Table"
    EXPECT_EQ(others_run, 0);
    EXPECT_TRUE(state::STOCK_CHART_REQ);  // the chart request was armed meanwhile
    EXPECT_EQ(automation::started_programs(), (std::vector<std::string>{"Explorer.exe HelpText.htm"}));
    // The help left the waiting page alone: no notice, no clear.
    ASSERT_TRUE(page_before && page_after);
    EXPECT_TRUE(page_after->open);
    EXPECT_EQ(page_after->clears, page_before->clears);
    EXPECT_EQ(page_after->texts.size(), page_before->texts.size());
    EXPECT_FALSE(page_before->texts.empty());
    EXPECT_FALSE(automation::window(63)->open);  // closed by its click
    int pages = 0;
    for (const auto& w : automation::windows()) pages += w.unit == 63;
    EXPECT_EQ(pages, 1);  // no second table was shown

    // Once the page is closed, the other routine runs.
    EXPECT_FALSE(shell::routine_running());
    automation::reset();
    ASSERT_TRUE(automation::choose_menu(1, 2));
    EXPECT_EQ(others_run, 1);
    EXPECT_EQ(refusals(), 0);
}

// While a routine of the real bar waits (the open-file dialog; a page of the initial data; a chart
// of the usual forecast; the right-button press after the notice on the count of names; the Enter
// after the statistics of the chart per stage), every program routine of the bar is refused except
// those that only arm a chart request, the editor and the help; built-in commands run.
struct RealWait {
    const char* what;
    int32_t menu, item;                       // the routine that waits
    bool data;                                // a data file read and its initial data shown first
    std::function<void()> prepare;            // before the routine
    std::function<bool()> waiting;            // true in the wait meant
};

void PrintTo(const RealWait& w, std::ostream* os) { *os << w.what; }

class RealBar : public ::testing::TestWithParam<RealWait> {};

bool open_window(int32_t unit) { return automation::window(unit) && automation::window(unit)->open; }

TEST_P(RealBar, OnlyTheExemptRoutinesRunMeanwhile) {
    const RealWait w = GetParam();
    support::TempCurrentDir dir;
    support::start_program();
    if (w.data) {
        // A copy, so that the dialog makes the test's folder the current directory.
        std::filesystem::copy_file(DROVENA_FIXTURE_DIR "/three_rates.d", dir.path() / "three_rates.d");
        automation::queue_file_choice((dir.path() / "three_rates.d").string());
        ASSERT_TRUE(automation::choose_menu(1, 1));
        ASSERT_TRUE(automation::choose_menu(3, 1));
        ASSERT_TRUE(state::DATA_READ);
        if (w.menu != 3) {
            ASSERT_TRUE(automation::choose_menu(3, 3));
        }
    }
    struct Item {
        int32_t menu, item;
        bool beside;  // may run beside another routine
    };
    const Item items[] = {{1, 1, false}, {1, 3, false}, {1, 5, true},  {3, 1, false}, {3, 3, false},
                          {3, 5, false}, {4, 1, true},  {4, 2, true},  {4, 3, false}, {4, 5, true},
                          {4, 6, false}, {4, 8, false}, {4, 9, false}, {6, 1, true}};
    const auto bar = automation::menu_bar();
    std::vector<std::string> wrong;
    int tried = 0;
    bool reached = false;
    automation::reset();
    if (w.prepare) w.prepare();
    // Performed in the first wait of the routine that is the wait meant.
    std::function<void()> try_items = [&] {
        if (w.waiting && !w.waiting()) {
            automation::queue_user_action(try_items);
            return;
        }
        reached = true;
        for (const Item& it : items) {
            const auto& entry = bar[static_cast<std::size_t>(it.menu - 1)].items[static_cast<std::size_t>(it.item - 1)];
            ASSERT_TRUE(entry.routine) << entry.text;
            ++tried;
            const int before = refusals();
            automation::choose_menu(it.menu, it.item);
            if ((refusals() > before) == it.beside) wrong.push_back(entry.text);
        }
        EXPECT_TRUE(automation::choose_menu(5, 1));  // a built-in command
    };
    automation::queue_user_action(try_items);
    ASSERT_TRUE(automation::choose_menu(w.menu, w.item));
    EXPECT_TRUE(reached);
    EXPECT_EQ(tried, 14);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // The refused close swapped no mark and reset nothing.
    EXPECT_EQ(automation::menu_bar()[0].items[0].checked, !w.data);
    EXPECT_EQ(state::DATA_READ, w.data);
}

const std::string kFirstStage = "    x_ 1";

INSTANTIATE_TEST_SUITE_P(
    Waits, RealBar,
    ::testing::Values(
        RealWait{"file_dialog", 1, 1, false, {}, {}},
        RealWait{"initial_data_page", 3, 3, true, {}, [] { return open_window(63); }},
        RealWait{"chart",
                 4,
                 3,
                 true,
                 [] {
                     ASSERT_TRUE(automation::choose_menu(4, 1));
                     automation::queue_dialog(
                         {automation::choose_item(1005, kFirstStage), automation::press_button(1)});
                 },
                 [] { return open_window(15); }},
        RealWait{"chart_count_notice",
                 4,
                 3,
                 true,
                 [] { ASSERT_TRUE(automation::choose_menu(4, 1)); },  // the dialog closes with no name
                 [] { return !automation::pauses().empty() && !automation::window(15); }},
        RealWait{"stage_statistics",
                 4,
                 9,
                 true,
                 [] {
                     state::OPT_SOLVED = true;
                     state::OC_HORIZON = 2;
                     automation::queue_dialog(
                         {automation::choose_item(1008, kFirstStage), automation::press_button(1)});
                 },
                 [] {
                     const auto info = automation::window(10);
                     for (const auto& t : info->texts)
                         if (t.text == "(Πάτησε το Enter)") return true;
                     return false;
                 }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

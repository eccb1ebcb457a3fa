#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "display/table_printer.h"
#include "platform/core/window_ops.h"
#include "shell/menu_bar.h"
#include "shell/routine_guard.h"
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
                      " Ολοκλήρωσε πρώτα την τρέχουσα εμφάνιση: κλείσε τη σελίδα του πίνακα ή το γράφημα με κλικ, ή"
                      " το πλαίσιο επιλογής αρχείου, και διάλεξε ξανά την εργασία. ");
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

// While a routine of the real bar waits (the open-file dialog; a page of the initial data), every
// program routine of the bar is refused except those that only arm a chart request, the editor and
// the help; built-in commands run.
struct RealWait {
    const char* what;
    bool table;  // else the file dialog
};

void PrintTo(const RealWait& w, std::ostream* os) { *os << w.what; }

class RealBar : public ::testing::TestWithParam<RealWait> {};

TEST_P(RealBar, OnlyTheExemptRoutinesRunMeanwhile) {
    const RealWait w = GetParam();
    support::TempCurrentDir dir;
    support::start_program();
    if (w.table) {
        // A copy, so that the dialog makes the test's folder the current directory.
        std::filesystem::copy_file(DROVENA_FIXTURE_DIR "/three_rates.d", dir.path() / "three_rates.d");
        automation::queue_file_choice((dir.path() / "three_rates.d").string());
        ASSERT_TRUE(automation::choose_menu(1, 1));
        ASSERT_TRUE(automation::choose_menu(3, 1));
        ASSERT_TRUE(state::DATA_READ);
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
    bool waiting_page = false;
    automation::reset();
    automation::queue_user_action([&] {
        waiting_page = automation::window(63) && automation::window(63)->open;
        for (const Item& it : items) {
            const auto& entry = bar[static_cast<std::size_t>(it.menu - 1)].items[static_cast<std::size_t>(it.item - 1)];
            if (!entry.routine) continue;  // not built yet
            ++tried;
            const int before = refusals();
            automation::choose_menu(it.menu, it.item);
            if ((refusals() > before) == it.beside) wrong.push_back(entry.text);
        }
        EXPECT_TRUE(automation::choose_menu(5, 1));  // a built-in command
    });
    ASSERT_TRUE(automation::choose_menu(w.table ? 3 : 1, w.table ? 3 : 1));
    EXPECT_EQ(waiting_page, w.table);
    EXPECT_GE(tried, 6);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // The refused close swapped no mark and reset nothing.
    EXPECT_EQ(automation::menu_bar()[0].items[0].checked, !w.table);
    EXPECT_EQ(state::DATA_READ, w.table);
}

INSTANTIATE_TEST_SUITE_P(Waits, RealBar,
                         ::testing::Values(RealWait{"file_dialog", false}, RealWait{"initial_data_page", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// SHOWDATA: the counts table and the rates table with their cells, labels and order, the
// conversion of counts to rates, the refusal of a stage without a total, the series names and
// the flags, N = 55, and actions run while a page waits for its click.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "display/cell_text.h"
#include "model/initial_data.h"
#include "platform/core/fixed_text.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"

namespace {

using namespace model_test;
using display_test::PageView;

const std::string kCountsTitle = "ΑΡΧΙΚΑ ΔΕΔΟΜΕΝΑ.";
const std::string kRatesTitle = " EIΣΡΟΕΣ - EKΡOΕΣ.";

std::string value(float v, int32_t kind) { return display::value_cell(v, kind); }
std::string label(const std::string& text) { return cell(core::fit(text, 20)); }
std::string header(const std::string& text) { return core::first_chars(core::fit(text, 50), 13); }
std::string title(const PageView& page) { return page.text(7, 3); }

// The pages of the initial-data tables, leaving out the eigenvalue pages that end the action.
std::vector<PageView> initial_data_pages() {
    std::vector<PageView> out;
    for (const PageView& page : pages())
        if (title(page) == kCountsTitle || title(page) == kRatesTitle) out.push_back(page);
    return out;
}

void read_and_show(const std::string& path) {
    open_data_file(path);
    read_data();
    ASSERT_TRUE(state::DATA_READ);
    show_data();
}

struct Snapshot {
    std::vector<uint32_t> transition, coeff_a, leavers;
};

Snapshot snapshot(int n) {
    Snapshot s;
    for (int i = 1; i <= n; ++i) {
        s.leavers.push_back(std::bit_cast<uint32_t>(state::LEAVERS(i)));
        for (int j = 1; j <= n; ++j) {
            s.transition.push_back(std::bit_cast<uint32_t>(state::TRANSITION(i, j)));
            s.coeff_a.push_back(std::bit_cast<uint32_t>(state::COEFF_A(i, j)));
        }
    }
    return s;
}

// A file of rates and the same model as counts whose rows add up to 100 give the same rates,
// bit for bit, in TRANSITION, COEFF_A and the leaving rates.
TEST(ModelInitialData, CountsSummingTo100GiveTheRatesOfTheRatesFile) {
    fresh_program();
    read_and_show(fixture("three_rates.d"));
    const Snapshot rates = snapshot(3);
    EXPECT_EQ(state::TRANSITION(1, 1), 0.7f);
    EXPECT_EQ(state::LEAVERS(1), 1.0f - 0.7f - 0.2f - 0.0f);

    fresh_program();
    read_and_show(fixture("three_counts.d"));
    EXPECT_TRUE(state::RATES_READY);
    EXPECT_FALSE(state::GIVEN_AS_RATES);
    const Snapshot counts = snapshot(3);
    EXPECT_EQ(counts.transition, rates.transition);
    EXPECT_EQ(counts.coeff_a, rates.coeff_a);
    EXPECT_EQ(counts.leavers, rates.leavers);
}

// The counts file of the example: the counts table first, then the rates table with N rows.
TEST(ModelInitialData, CountsTableThenRatesTable) {
    fresh_program();
    read_and_show(fixture("three_counts.d"));
    EXPECT_TRUE(boxes().empty());
    const auto shown = initial_data_pages();
    ASSERT_EQ(shown.size(), 2u);

    const PageView& counts = shown[0];
    EXPECT_EQ(title(counts), kCountsTitle);
    ASSERT_EQ(counts.cols(), 6);
    ASSERT_EQ(counts.rows(), 5);
    const std::string headers[] = {"Σειρές/Στήλες", "Στήλη 1", "Στήλη 2", "Στήλη 3", "Απερχόμενοι", "Σύνολα"};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(counts.header(j), header(headers[j - 1])) << j;
    const std::string rows[] = {"Σειρά_ 1", "Σειρά_ 2", "Σειρά_ 3", "Εισερχόμενοι", "Σύνολα"};
    const float B = state::BLANK_CELL;
    const float cells[5][5] = {{70, 20, 0, 10, 100},
                               {0, 80, 10, 10, 100},
                               {0, 0, 90, 10, 100},
                               {5, 3, 2, B, B},  // the recruits have no total
                               {75, 103, 102, B, B}};  // nor the leavers
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(counts.cell(r, 1), label(rows[r - 1])) << r;
        for (int j = 2; j <= 6; ++j)
            EXPECT_EQ(counts.cell(r, j), value(cells[r - 1][j - 2], state::KIND_INITIAL_COUNTS)) << r << "," << j;
    }
    EXPECT_EQ(counts.cell(4, 5), cell("          --       "));

    const PageView& rates = shown[1];
    EXPECT_EQ(title(rates), kRatesTitle);
    ASSERT_EQ(rates.cols(), 6);
    ASSERT_EQ(rates.rows(), 3);
    EXPECT_EQ(rates.header(5), header(" Διάνυσμα w*"));
    EXPECT_EQ(rates.header(6), header(" Σύνολα"));
    const float leaving = 1.0f - 0.7f - 0.2f - 0.0f;
    const float first_row[] = {0.7f, 0.2f, 0.0f, leaving, 1.0f};
    EXPECT_EQ(rates.cell(1, 1), label("Σειρά_ 1"));
    for (int j = 2; j <= 6; ++j) EXPECT_EQ(rates.cell(1, j), value(first_row[j - 2], state::KIND_INITIAL_RATES)) << j;
    EXPECT_EQ(rates.cell(1, 2), cell("   0.700000"));

    // A later showing of the same file goes straight to the rates, still with N rows.
    automation::reset();
    show_data();
    ASSERT_EQ(initial_data_pages().size(), 1u);
    EXPECT_EQ(title(initial_data_pages()[0]), kRatesTitle);
    EXPECT_EQ(initial_data_pages()[0].rows(), 3);
}

// A file of rates: one table, whose last two rows hold the initial stocks and the recruits.
TEST(ModelInitialData, RatesFileShowsOneTableWithStocksAndRecruits) {
    fresh_program();
    read_and_show(fixture("three_rates.d"));
    const auto shown = initial_data_pages();
    ASSERT_EQ(shown.size(), 1u);
    const PageView& page = shown[0];
    EXPECT_EQ(title(page), kRatesTitle);
    ASSERT_EQ(page.rows(), 5);
    EXPECT_EQ(page.cell(4, 1), label("Αρχ. συνθήκες"));
    EXPECT_EQ(page.cell(5, 1), label("Εισερχόμενοι"));
    const float stocks[] = {100, 110, 100}, recruits[] = {5, 3, 2};
    for (int j = 2; j <= 4; ++j) {
        EXPECT_EQ(page.cell(4, j), value(stocks[j - 2], state::KIND_INITIAL_RATES));
        EXPECT_EQ(page.cell(5, j), value(recruits[j - 2], state::KIND_INITIAL_RATES));
    }
    for (int r = 4; r <= 5; ++r)
        for (int j = 5; j <= 6; ++j) EXPECT_EQ(page.cell(r, j), value(state::BLANK_CELL, state::KIND_INITIAL_RATES));
    // Rounded totals of the rate rows.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(page.cell(r, 6), value(1.0f, state::KIND_INITIAL_RATES));
}

// After the rates table: COEFF_A, the series names, the optimal control made void, and the
// initial data marked as shown.
TEST(ModelInitialData, CompletesTheModelAndNamesTheSeries) {
    fresh_program();
    state::OPT_SOLVED = true;
    read_and_show(fixture("three_rates.d"));
    EXPECT_EQ(state::COEFF_A(2, 3), 0.1f);
    EXPECT_EQ(state::COEFF_A(3, 3), 0.9f);
    EXPECT_EQ(state::X_LABELS(1).str(), core::fit("    x_ 1", 20));
    EXPECT_EQ(state::W_LABELS(3).str(), core::fit("    w_ 3", 20));
    EXPECT_EQ(state::X_LABELS(4).str(), core::fit("   Σύνολο", 20));
    EXPECT_EQ(state::W_LABELS(4).str(), core::fit("   Σύνολο", 20));
    EXPECT_FALSE(state::OPT_SOLVED);
    EXPECT_TRUE(state::INITIAL_DATA_SHOWN);
    EXPECT_EQ(state::ROW_NUMBERS(200), 200);
}

TEST(ModelInitialData, RefusedBeforeTheDataAreRead) {
    fresh_program();
    state::TABLE(1, 1) = 42.0f;
    show_data();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, " Προηγείται η ανάγνωση των δεδομένων. ");
    EXPECT_EQ(boxes()[0].caption, " Δεν διαβάστηκαν τα δεδομένα ");
    EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(state::TABLE(1, 1), 42.0f);
    EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
}

// A stage with neither movements nor leavers has a row total of 0, and counts may add up beyond
// single precision: the counts are shown, the conversion is refused naming the stage, and the data
// stay counts.
TEST(ModelInitialData, StageWithoutAUsableTotalIsNotConverted) {
    const struct {
        const char* file;
        std::string reason;
    } cases[] = {
        {"zero_total_stage.d", "είναι 0 στο στάδιο 2"},
        {"overflowing_counts.d", "είναι πολύ μεγάλο για να υπολογιστεί στο στάδιο 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fresh_program();
        read_and_show(fixture(c.file));
        ASSERT_EQ(pages().size(), 1u);
        EXPECT_EQ(title(pages()[0]), kCountsTitle);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text,
                  " Δεν γίνεται η μετατροπή σε συντελεστές: το σύνολο της σειράς (μετακινήσεις και αποχωρήσεις) " +
                      c.reason + ". Διόρθωσε το αρχείο των δεδομένων. ");
        EXPECT_EQ(boxes()[0].caption, " Πρόσεξε ! Λάθος στα δεδομένα των σταδίων ");
        EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
        EXPECT_FALSE(state::RATES_READY);
        EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
        EXPECT_EQ(state::LEAVERS(1), 10.0f);
        EXPECT_EQ(state::X_LABELS(1).str(), core::fit("", 20));
    }
    EXPECT_EQ(state::TRANSITION(1, 1), 3e38f);
}

// The largest model: 57 columns in blocks of 11, the counts table on one row page per block, the
// rates table on three.
TEST(ModelInitialData, FiftyFiveStagesFit) {
    fresh_program();
    const int n = 55;
    std::string file = "55 12\n";
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) file += (j == i ? "60 " : j == i % n + 1 ? "30 " : "0 ");
        file += "\n";
    }
    for (int i = 1; i <= n; ++i) file += "10 ";
    file += "\n";
    for (int i = 1; i <= n; ++i) file += std::to_string(i) + " ";
    file += "\n";
    for (int i = 1; i <= n; ++i) file += "1 ";
    file += "0\n";
    read_and_show(write_file("fifty_five.d", file));
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(state::INITIAL_DATA_SHOWN);
    const auto shown = initial_data_pages();
    ASSERT_EQ(shown.size(), 6u + 18u);
    const PageView& last_counts = shown[5];
    EXPECT_EQ(title(last_counts), kCountsTitle);
    EXPECT_EQ(last_counts.cols(), 3);
    EXPECT_EQ(last_counts.rows(), 57);
    EXPECT_EQ(last_counts.header(2), header("Απερχόμενοι"));
    EXPECT_EQ(last_counts.header(3), header("Σύνολα"));
    EXPECT_EQ(last_counts.cell(55, 1), label("Σειρά_55"));
    EXPECT_EQ(last_counts.cell(55, 3), value(100.0f, state::KIND_INITIAL_COUNTS));
    const PageView& last_rates = shown.back();
    EXPECT_EQ(title(last_rates), kRatesTitle);
    EXPECT_EQ(last_rates.cols(), 3);
    EXPECT_EQ(last_rates.rows(), 15);
    EXPECT_EQ(last_rates.cell(15, 1), label("Σειρά_55"));
    EXPECT_EQ(state::TRANSITION(55, 1), 0.3f);
    EXPECT_EQ(state::COEFF_A(55, 55), 0.6f);
    EXPECT_EQ(state::X_LABELS(55).str(), core::fit("    x_55", 20));
    EXPECT_EQ(state::X_LABELS(56).str(), core::fit("   Σύνολο", 20));
}

// The smallest model: one stage whose people all stay (a count of exactly 1).
TEST(ModelInitialData, OneStageFits) {
    fresh_program();
    read_and_show(fixture("one_stays.d"));
    EXPECT_TRUE(boxes().empty());
    const auto shown = initial_data_pages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].cols(), 4);
    EXPECT_EQ(shown[0].rows(), 3);
    EXPECT_EQ(shown[1].rows(), 1);
    EXPECT_EQ(shown[1].cell(1, 2), value(1.0f, state::KIND_INITIAL_RATES));
    EXPECT_EQ(state::COEFF_A(1, 1), 1.0f);
    EXPECT_EQ(state::LEAVERS(1), 0.0f);
    EXPECT_EQ(state::X_LABELS(2).str(), core::fit("   Σύνολο", 20));
    EXPECT_TRUE(state::INITIAL_DATA_SHOWN);
}

// The initial data are shown again while the counts table waits for its click: the counts are
// converted once, not a second time by the action that was interrupted.
TEST(ModelInitialData, ShowingAgainWhileTheCountsWaitConvertsOnce) {
    fresh_program();
    open_data_file(fixture("three_counts.d"));
    read_data();
    automation::queue_user_action([] { show_data(); });
    show_data();
    EXPECT_EQ(state::TRANSITION(1, 1), 0.7f);
    EXPECT_EQ(state::TRANSITION(2, 3), 0.1f);
    EXPECT_EQ(state::LEAVERS(1), 1.0f - 0.7f - 0.2f - 0.0f);
    EXPECT_TRUE(state::RATES_READY);
    EXPECT_TRUE(state::INITIAL_DATA_SHOWN);
}

// The file closed from the menu, another one opened and read, while a page waits for its click.
void read_another_file(const std::string& name) {
    core::UNIT_CLOSE(state::DATA_UNIT);
    state::FILE_OPEN = false;
    state::DATA_READ = false;
    state::RATES_READY = true;
    state::GIVEN_AS_RATES = true;
    open_data_file(fixture(name));
    read_data();
}

// Another file read while the counts table waits is not converted with the counts of the first.
TEST(ModelInitialData, AnotherFileReadWhileTheCountsWaitIsLeftAlone) {
    fresh_program();
    open_data_file(fixture("three_counts.d"));
    read_data();
    automation::queue_user_action([] { read_another_file("one_stays.d"); });
    show_data();
    EXPECT_EQ(pages().size(), 1u);
    EXPECT_EQ(state::N_STAGES, 1);
    EXPECT_EQ(state::TRANSITION(1, 1), 1.0f);
    EXPECT_FALSE(state::RATES_READY);
    EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
}

// Another file read while the rates table waits: the interrupted showing does not mark the new
// file's initial data as shown.
TEST(ModelInitialData, AnotherFileReadWhileTheRatesWaitIsNotMarkedShown) {
    fresh_program();
    open_data_file(fixture("three_rates.d"));
    read_data();
    automation::queue_user_action([] { read_another_file("three_counts.d"); });
    show_data();
    EXPECT_TRUE(state::DATA_READ);
    EXPECT_FALSE(state::RATES_READY);
    EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
    EXPECT_EQ(state::X_LABELS(1).str(), core::fit("", 20));
}

class ModelInitialDataSamples : public ::testing::TestWithParam<const char*> {};

// The sample files as a new user takes them, from the menu: the file opened, read and shown;
// every page saved as a picture in the build tree (artefacts/) while it waits for its click.
TEST_P(ModelInitialDataSamples, OpenedReadAndShownFromTheMenu) {
    fresh_program();
    const std::string name = open_example_from_menu(GetParam());
    ASSERT_TRUE(state::FILE_OPEN);
    ASSERT_TRUE(automation::choose_menu(3, 1));  // "&Ανάγνωση δεδομένων"
    ASSERT_TRUE(state::DATA_READ);
    for (int k = 1; k <= 2; ++k)
        automation::queue_user_action([name, k] {
            automation::save_png(63, artefact(name + "_page" + std::to_string(k) + ".png"));
        });
    ASSERT_TRUE(automation::choose_menu(3, 3));  // "Ε&μφάνιση αρχικών στοιχείων"
    for (const auto& box : boxes()) EXPECT_EQ(box.style, win::MSG_INFO) << box.text;
    EXPECT_TRUE(state::INITIAL_DATA_SHOWN);
    EXPECT_TRUE(state::RATES_READY);
    const auto shown = initial_data_pages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(title(shown.back()), kRatesTitle);
    EXPECT_EQ(shown.size(), state::GIVEN_AS_RATES ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, ModelInitialDataSamples,
                         ::testing::Values("rates_example.d", "counts_example.d", "shares_example.d"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

// READ_DATA on small model files: layouts that read the same, the rates-or-counts test, the
// recruitment rule, every group's failure, the capacity of N, values that are not finite numbers,
// reading again after a failure, and the paths of no file and of data read already.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/reader.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "tests/model/model_session.h"
#include "tests/support/program.h"

namespace {

using namespace model_test;

const automation::BoxRecord kGroupBox[] = {
    {" Λάθος στην ανάγνωση των δεδομένων. ", " Δεν διαβάστηκαν τα δεδομένα ", win::MSG_WARNING, 1},
    {" Δεν διαβάστηκε η μήτρα μετατροπής της κατάστασης του συστήματος. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση της μήτρας μετατροπής ", win::MSG_WARNING, 1},
    {" Δεν διαβάστηκαν ή δεν δόθηκαν σωστά οι εκροές από κάθε στάδιο. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση των αποχωρούντων από κάθε στάδιο ", win::MSG_WARNING, 1},
    {" Δεν διαβάστηκαν ή δεν δόθηκαν σωστά οι αρχικές συνθήκες. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση των αρχικών συνθηκών ", win::MSG_WARNING, 1},
    {" Δεν διαβάστηκε ή δεν δόθηκε σωστά το διάνυσμα των εισροών. ",
     " Πρόσεξε ! Λάθος στην ανάγνωση των εισροών σε κάθε στάδιο ", win::MSG_WARNING, 1},
};

automation::BoxRecord stages_box(int n) {
    return {" Λάθος στην ανάγνωση των δεδομένων. Ο αριθμός των σταδίων N είναι " + std::to_string(n) +
                ", ενώ πρέπει να είναι από 1 έως 55. ",
            " Δεν διαβάστηκαν τα δεδομένα ", win::MSG_WARNING, 1};
}

void expect_box(const automation::BoxRecord& actual, const automation::BoxRecord& expected) {
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.caption, expected.caption);
    EXPECT_EQ(actual.style, expected.style);
}

// The model of three_rates.d, whatever the layout of the file.
void expect_three_rates_model() {
    EXPECT_EQ(state::N_STAGES, 3);
    EXPECT_EQ(state::N_PERIODS, 10);
    EXPECT_EQ(state::N_ROW_LABELS, 3);
    const float rates[3][3] = {{0.7f, 0.2f, 0.0f}, {0.0f, 0.8f, 0.1f}, {0.0f, 0.0f, 0.9f}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(state::TRANSITION(i, j), rates[i - 1][j - 1]) << i << "," << j;
    EXPECT_EQ(state::INITIAL_STOCK(1), 100.0f);
    EXPECT_EQ(state::INITIAL_STOCK(2), 110.0f);
    EXPECT_EQ(state::INITIAL_STOCK(3), 100.0f);
    EXPECT_EQ(state::INFLOWS(1), 5.0f);
    EXPECT_EQ(state::INFLOWS(2), 3.0f);
    EXPECT_EQ(state::INFLOWS(3), 2.0f);
    EXPECT_EQ(state::INFLOW_TOTAL, 10.0f);
    EXPECT_TRUE(state::RATES_READY);
    EXPECT_TRUE(state::GIVEN_AS_RATES);
}

// What happened in the information window, and the pauses, in order.
std::string notice_sequence() {
    std::string s;
    for (const auto& e : automation::events()) {
        using Kind = automation::Event::Kind;
        if (e.kind == Kind::Pause) s += " pause" + std::to_string(e.value);
        if (e.unit != state::INFO_WINDOW) continue;
        if (e.kind == Kind::Cleared) s += " clear";
        if (e.kind == Kind::Text) s += " text";
    }
    return s.empty() ? s : s.substr(1);
}

struct NoticeLine {
    int x, y;
    std::string text;
};

// A notice: the window cleared, the lines at their places in the notice's font, the pause, and
// the window cleared again.
void expect_notice(const std::vector<NoticeLine>& lines, int32_t pause_ms) {
    const auto texts = info_texts();
    ASSERT_EQ(texts.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(texts[k].x, lines[k].x);
        EXPECT_EQ(texts[k].y, lines[k].y);
        EXPECT_EQ(texts[k].text, lines[k].text);
        EXPECT_EQ(texts[k].font, "t'Arial Greek'h21w9i");
    }
    EXPECT_EQ(notice_sequence(), "clear text text text pause" + std::to_string(pause_ms) + " clear");
}

class ModelReaderLayouts : public ::testing::TestWithParam<const char*> {};

// A split row, blank lines, commas, extra values and text after a group's last value, and CR-LF
// line ends read the same as one clean line per group.
TEST_P(ModelReaderLayouts, ReadTheSameModel) {
    fresh_program();
    state::INITIAL_DATA_SHOWN = true;  // of an earlier file
    open_data_file(fixture(GetParam()));
    read_data();
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(state::DATA_READ);
    EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
    expect_three_rates_model();
    // The unit is closed after the read; the file counts as open until it is closed from the menu.
    EXPECT_FALSE(core::unit_is_file(8));
    EXPECT_TRUE(state::FILE_OPEN);
}

INSTANTIATE_TEST_SUITE_P(Files, ModelReaderLayouts,
                         ::testing::Values("three_rates.d", "three_rates_split.d", "three_rates_commas.d",
                                           "three_rates_crlf.d"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(ModelReader, SuccessNoticeInTheInformationWindow) {
    fresh_program();
    open_data_file(fixture("three_rates.d"));
    read_data();
    expect_notice({{7, 30, " ΟΛΟΚΛΗΡΩΘΗΚΕ ΕΠΙΤΥΧΩΣ,"},
                   {7, 60, "Η ΑΝΑΓΝΩΣΗ ΤΩΝ ΔΕΔΟΜΕΝΩΝ."},
                   {7, 90, "Προχώρησε στην επιλογή εμφάνισης των αρχικών δεδομένων."}},
                  3800);
}

// An entry of 1.0 or more in absolute value means counts: the leavers line follows the rows.
TEST(ModelReader, CountsFilesReadTheLeavers) {
    const struct {
        const char* file;
        int n;
        std::vector<float> leavers, stock, inflows;
        float total;
    } cases[] = {
        {"three_counts.d", 3, {10, 10, 10}, {100, 110, 100}, {5, 3, 2}, 10},
        {"one_stays.d", 1, {0}, {50}, {4}, 4},  // a single entry of exactly 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fresh_program();
        open_data_file(fixture(c.file));
        read_data();
        EXPECT_TRUE(boxes().empty());
        EXPECT_TRUE(state::DATA_READ);
        EXPECT_FALSE(state::RATES_READY);
        EXPECT_FALSE(state::GIVEN_AS_RATES);
        ASSERT_EQ(state::N_STAGES, c.n);
        for (int i = 1; i <= c.n; ++i) {
            EXPECT_EQ(state::LEAVERS(i), c.leavers[i - 1]);
            EXPECT_EQ(state::INITIAL_STOCK(i), c.stock[i - 1]);
            EXPECT_EQ(state::INFLOWS(i), c.inflows[i - 1]);
        }
        EXPECT_EQ(state::INFLOW_TOTAL, c.total);
    }
    EXPECT_EQ(state::TRANSITION(1, 1), 1.0f);
}

// A total of 0 becomes the sum of the recruits; any other total makes them its shares.
TEST(ModelReader, RecruitmentRule) {
    const struct {
        const char* file;
        float inflows[3], total;
    } cases[] = {
        {"three_rates.d", {5.0f, 3.0f, 2.0f}, 10.0f},
        {"three_shares.d", {200.0f * 0.5f, 200.0f * 0.3f, 200.0f * 0.2f}, 200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fresh_program();
        open_data_file(fixture(c.file));
        read_data();
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(state::INFLOWS(i), c.inflows[i - 1]);
        EXPECT_EQ(state::INFLOW_TOTAL, c.total);
    }
}

struct Failure {
    const char* file;
    automation::BoxRecord box;
};

void PrintTo(const Failure& failure, std::ostream* os) { *os << failure.file; }

class ModelReaderFailures : public ::testing::TestWithParam<Failure> {};

// A failing group shows its box; nothing of the file reaches the model, the data are not read,
// the flags keep their start values and the file stays open for another try.
TEST_P(ModelReaderFailures, ShowTheGroupsBoxAndLeaveTheDataNotRead) {
    fresh_program();
    state::INITIAL_DATA_SHOWN = true;
    open_data_file(fixture(GetParam().file));
    read_data();
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    expect_box(shown[0], GetParam().box);
    EXPECT_FALSE(state::DATA_READ);
    EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
    EXPECT_TRUE(state::RATES_READY);
    EXPECT_TRUE(state::GIVEN_AS_RATES);
    EXPECT_TRUE(state::FILE_OPEN);
    EXPECT_TRUE(core::unit_is_file(8));
    EXPECT_EQ(state::N_STAGES, 0);
    EXPECT_EQ(state::N_ROW_LABELS, 0);
    EXPECT_EQ(state::TRANSITION(1, 1), 0.0f);
    EXPECT_EQ(state::INITIAL_STOCK(1), 0.0f);
    EXPECT_TRUE(info_texts().empty());  // no success notice
}

INSTANTIATE_TEST_SUITE_P(
    Files, ModelReaderFailures,
    ::testing::Values(Failure{"bad_sizes.d", kGroupBox[0]}, Failure{"bad_row.d", kGroupBox[1]},
                      Failure{"bad_leavers.d", kGroupBox[2]}, Failure{"bad_stocks.d", kGroupBox[3]},
                      Failure{"short_inflows.d", kGroupBox[4]}, Failure{"n_zero.d", stages_box(0)},
                      Failure{"n_56.d", stages_box(56)}, Failure{"nan_rate.d", kGroupBox[1]},
                      Failure{"huge_stock.d", kGroupBox[3]}, Failure{"infinite_inflow.d", kGroupBox[4]},
                      Failure{"overflowing_inflows.d", kGroupBox[4]}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// After a failure the next read starts again from the first line: the same box again, not a read
// that goes on from where the first one stopped.
TEST(ModelReader, ReadsAgainFromTheFirstLineAfterAFailure) {
    fresh_program();
    open_data_file(fixture("bad_leavers.d"));
    read_data();
    read_data();
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    expect_box(shown[0], kGroupBox[2]);
    expect_box(shown[1], kGroupBox[2]);
    EXPECT_FALSE(state::DATA_READ);
}

// The planner corrects the file after a failed read of counts and reads it again: the corrected
// file of rates is taken for rates, not for counts.
TEST(ModelReader, CorrectedRatesFileAfterAFailedCountsRead) {
    fresh_program();
    const std::string path = write_file("corrected.d", "3 10\n70 20 0\n0 80 10\n0 0 90\n10 ten 10\n");
    open_data_file(path);
    read_data();
    ASSERT_EQ(boxes().size(), 1u);
    expect_box(boxes()[0], kGroupBox[2]);

    write_file("corrected.d", "3 10\n0.7 0.2 0\n0 0.8 0.1\n0 0 0.9\n100 110 100\n5 3 2 0\n");
    read_data();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(state::DATA_READ);
    expect_three_rates_model();
}

TEST(ModelReader, DataReadAlreadyReadsNothing) {
    fresh_program();
    open_data_file(fixture("three_rates.d"));
    read_data();
    state::N_PERIODS = 99;
    read_data();
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    expect_box(shown[0], {"Εγινε η ανάγνωση. Προχώρησε στην επιλογή εμφάνισης των αρχικών δεδομένων. ",
                          "Πραγματοποιήθηκε ήδη η ανάγνωση των δεδομένων ", win::MSG_INFO, 1});
    EXPECT_EQ(state::N_PERIODS, 99);
    EXPECT_TRUE(state::DATA_READ);
}

// No file chosen, or the unit no longer connected: the timed notice, no box, nothing read, and no
// default file made for the unit.
TEST(ModelReader, NoFileShowsTheTimedNotice) {
    const bool flag_open[] = {false, true};
    for (const bool open : flag_open) {
        SCOPED_TRACE(open);
        fresh_program();
        support::TempCurrentDir folder;
        state::FILE_OPEN = open;
        read_data();
        EXPECT_TRUE(boxes().empty());
        EXPECT_FALSE(state::DATA_READ);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "fort.8"));
        expect_notice({{10, 30, "ΠΡΟΣΟΧΗ ! ΠΡΟΗΓΕΙΤΑΙ ΤΟ ΑΝΟΙΓΜΑ"},
                       {13, 60, " ΤΟΥ ΑΡΧΕΙΟΥ ΤΩΝ ΔΕΔΟΜΕΝΩΝ."},
                       {25, 90, "Προσπάθησε ξανά προσεκτικότερα."}},
                      4000);
        for (const auto& t : info_texts()) EXPECT_EQ(t.rgb, win::DEFAULT_PALETTE[15]);
    }
}

}  // namespace

// OPTIMAL_CONTROL: the worked one-stage example and a horizon of 1 through the four tables and the
// chart arrays, the sample files from the menu, the read failures with their boxes (an earlier
// solution kept), a controller that stops, the input file that can be neither opened nor created,
// the refusal before the initial data are shown, the scratch files apart from the user's files, two
// runs alike, and the largest sizes in every layout.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/controller.h"
#include "model/optimal_control.h"
#include "platform/core/fixed_text.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/model/shown_table.h"
#include "tests/support/program.h"

namespace {

using namespace model_test;
using state::KIND_OC_CONTROL;
using state::KIND_OC_DESIRED;
using state::KIND_OC_STATE;
using state::KIND_OC_WEIGHTS;

const std::filesystem::path kInput = "OPTIMAL_CONTROL.d";

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A fixture of tests/fixtures/optimal_control as OPTIMAL_CONTROL.d of the current directory.
void place(const std::string& name) {
    std::filesystem::copy_file(fixture("optimal_control/" + name), kInput,
                               std::filesystem::copy_options::overwrite_existing);
}

bool scratch_files_exist() {
    return std::filesystem::exists(core::scratch_path("FEEDBACK")) ||
           std::filesystem::exists(core::scratch_path("g_vector"));
}

// The four tables of one run, in the order shown.
struct Tables {
    ShownTable desired, weights, states, controls;
};
Tables tables(int32_t n, int32_t T) {
    const auto shown = pages();
    const ShownTable desired(shown, 0, KIND_OC_DESIRED, 2 * n, T);
    const ShownTable weights(shown, desired.end(), KIND_OC_WEIGHTS, 2 * n, T);
    const ShownTable states(shown, weights.end(), KIND_OC_STATE, 2 * n, T + 1);
    const ShownTable controls(shown, states.end(), KIND_OC_CONTROL, n, T);
    if (controls.end() != shown.size()) throw std::runtime_error("pages beyond the four tables");
    return {desired, weights, states, controls};
}

// Rows of a table: the row label and the values of the first columns.
void expect_rows(const ShownTable& t, int32_t kind, int32_t first_row_number,
                 const std::vector<std::vector<float>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int32_t row = static_cast<int32_t>(r + 1);
        EXPECT_EQ(t.row_label(row), ShownTable::label(first_row_number + row - 1, kind)) << kind << ": " << row;
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(t.cell(row, static_cast<int32_t>(c + 1)), ShownTable::value(rows[r][c], kind))
                << kind << ": " << row << "," << c + 1;
    }
}

void expect_headers(const ShownTable& t, int32_t kind, const std::vector<std::string>& names) {
    for (std::size_t c = 0; c < names.size(); ++c)
        EXPECT_EQ(t.header(static_cast<int32_t>(c + 1)), ShownTable::header_text(names[c], kind)) << names[c];
}

class ModelOptimalControl : public testing::Test {
protected:
    void SetUp() override { fresh_program(); }
    void TearDown() override {
        EXPECT_FALSE(core::unit_is_file(model::OPTIMAL_CONTROL_UNIT));
        EXPECT_FALSE(scratch_files_exist());
    }
    support::TempCurrentDir cwd_;
};

// One stage, A = (0.5), 100 people, 10 recruits; the file of the example: desired (120, 30) and
// weights (1, 1) in both periods.
TEST_F(ModelOptimalControl, OneStageExample) {
    load_model(fixture("one_stage.d"));
    place("example.d");
    const std::string before = read_text(kInput);
    model::OPTIMAL_CONTROL(0);
    EXPECT_TRUE(boxes().empty());
    const Tables t = tables(1, 2);

    EXPECT_EQ(t.desired.title(1), "ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.");
    EXPECT_EQ(t.desired.title(2), "Η επιθυμητή διαχρονική τροχιά του συστήματος.");
    expect_headers(t.desired, KIND_OC_DESIRED, {"    x_ 1", "    x_ 2"});
    expect_rows(t.desired, KIND_OC_DESIRED, 1, {{120, 30}, {120, 30}});

    EXPECT_EQ(t.weights.title(2), "Οι συντελεστές βαρύτητας, δηλαδή τα διαγώνια στοιχεία των μητρών {R(t)}, για κάθε t.");
    expect_headers(t.weights, KIND_OC_WEIGHTS, {"  R ( 1, 1)", "  R ( 2, 2)"});
    expect_rows(t.weights, KIND_OC_WEIGHTS, 1, {{1, 1}, {1, 1}});

    EXPECT_EQ(t.states.title(2), "H άριστη τροχιά του συστήματος, δηλαδή η ακολουθία {x*(t)}.");
    expect_headers(t.states, KIND_OC_STATE, {"   x*_ 1", "   x*_ 2"});
    expect_rows(t.states, KIND_OC_STATE, 0, {{100, 10}, {105, 55}, {101, 49}});

    EXPECT_EQ(t.controls.title(2), "H άριστη ακολουθία των μεταβλητών ελέγχου, δηλαδή η σειρά {u*(t)}.");
    expect_headers(t.controls, KIND_OC_CONTROL, {"   u*_ 1"});
    expect_rows(t.controls, KIND_OC_CONTROL, 0, {{55}, {49}});
    EXPECT_EQ(state::COL_LABELS(1).str(), core::fit("   u*_ 1", 20));

    // The chart per stage: both paths from the present state, then the optimal and desired stocks.
    EXPECT_TRUE(state::OPT_SOLVED);
    EXPECT_EQ(state::OC_HORIZON, 2);
    const float optimal[] = {100, 105, 101, 0}, desired[] = {100, 120, 120, 0};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(state::XOPT_PLOT(p, 1), optimal[p - 1]) << p;
        EXPECT_EQ(state::XDES_PLOT(p, 1), desired[p - 1]) << p;
    }
    EXPECT_EQ(state::XOPT_PLOT(1, 2), 0.0f);
    EXPECT_EQ(read_text(kInput), before);
}

// A horizon of 1: tables 7, 8 and 10 have one row, table 9 two (periods 0 and 1).
TEST_F(ModelOptimalControl, HorizonOfOne) {
    load_model(fixture("one_stage.d"));
    place("horizon_one.d");
    model::OPTIMAL_CONTROL(0);
    EXPECT_TRUE(boxes().empty());
    const Tables t = tables(1, 1);
    expect_rows(t.desired, KIND_OC_DESIRED, 1, {{120, 30}});
    expect_rows(t.weights, KIND_OC_WEIGHTS, 1, {{1, 1}});
    expect_rows(t.states, KIND_OC_STATE, 0, {{100, 10}, {100, 50}});
    expect_rows(t.controls, KIND_OC_CONTROL, 0, {{50}});
    EXPECT_EQ(pages()[0].rows(), 1);
    EXPECT_EQ(pages()[2].rows(), 2);
    EXPECT_EQ(pages()[3].rows(), 1);
    EXPECT_EQ(state::OC_HORIZON, 1);
}

// Values after the 2N of a line and text after the horizon are passed over.
TEST_F(ModelOptimalControl, ExtraValuesOnALineAreIgnored) {
    load_model(fixture("one_stage.d"));
    place("extra_values.d");
    model::OPTIMAL_CONTROL(0);
    EXPECT_TRUE(boxes().empty());
    const Tables t = tables(1, 2);
    expect_rows(t.states, KIND_OC_STATE, 0, {{100, 10}, {105, 55}, {101, 49}});
}

// ---- Failures ------------------------------------------------------------------------------------

const std::string kBox1Text = " Δεν διαβάστηκε σωστά η διάρκεια προγραμματισμού. ";
const std::string kBox1Caption = " Πρόσεξε ! Λάθος στο συνολικό χρόνο προγραμματισμού ";
const std::string kBox2Text = " Δεν διαβάστηκαν σωστά το επιθυμητό trajectory του συστήματος. ";
const std::string kBox2Caption = " Πρόσεξε ! Λάθος στην ανάγνωση της επιθυμητής ακολουθίας ";
const std::string kBox3Text = " Δεν διαβάστηκαν σωστά οι συντελεστές βαρύτητας για κάθε περίοδο. ";
const std::string kBox3Caption = " Πρόσεξε ! Λάθος στην ανάγνωση των συντελεστών βαρύτητας ";

// What the chart per stage reads, to see that a failed run leaves it alone.
struct Solution {
    bool solved;
    int32_t horizon;
    float optimal, desired;  // period 1 of stage 1
};
Solution solution() { return {state::OPT_SOLVED, state::OC_HORIZON, state::XOPT_PLOT(2, 1), state::XDES_PLOT(2, 1)}; }
void expect_same(const Solution& a, const Solution& b) {
    EXPECT_EQ(a.solved, b.solved);
    EXPECT_EQ(a.horizon, b.horizon);
    EXPECT_EQ(a.optimal, b.optimal);
    EXPECT_EQ(a.desired, b.desired);
}

// Every failing read ends the action with its group's box: no table, the file closed and kept, an
// earlier solution and its chart arrays as they were.
TEST_F(ModelOptimalControl, ReadFailuresShowTheirBoxAndKeepTheEarlierSolution) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::string text, caption;
    };
    const Case cases[] = {
        {"missing file", nullptr, kBox1Text, kBox1Caption},
        {"empty file", "empty.d", kBox1Text, kBox1Caption},
        {"horizon not a number", "horizon_text.d", kBox1Text, kBox1Caption},
        {"horizon 0", "horizon_zero.d", kBox1Text + "Η διάρκεια T είναι 0, ενώ πρέπει να είναι από 1 έως 199. ",
         kBox1Caption},
        {"horizon 200", "horizon_200.d",
         kBox1Text + "Η διάρκεια T είναι 200, ενώ πρέπει να είναι από 1 έως 199. ", kBox1Caption},
        {"NaN in the second of five desired states", "nan_desired.d", kBox2Text, kBox2Caption},
        {"a desired value beyond single precision", "out_of_range.d", kBox2Text, kBox2Caption},
        {"weights of T - 1 periods", "short_weights.d", kBox3Text, kBox3Caption},
        {"a short line shifts the reads", "short_line.d", kBox3Text, kBox3Caption},
    };
    load_model(fixture("one_stage.d"));
    for (const bool solved_before : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (solved_before ? ", solved before" : ""));
            if (solved_before) {
                place("example.d");
                model::OPTIMAL_CONTROL(0);
                ASSERT_TRUE(state::OPT_SOLVED);
            }
            const Solution before = solution();
            std::filesystem::remove(kInput);
            if (c.file != nullptr) place(c.file);
            const std::string content = c.file != nullptr ? read_text(kInput) : "";
            automation::reset();
            model::OPTIMAL_CONTROL(0);
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, c.text);
            EXPECT_EQ(boxes()[0].caption, c.caption);
            EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
            EXPECT_TRUE(pages().empty());
            expect_same(solution(), before);
            EXPECT_FALSE(core::unit_is_file(model::OPTIMAL_CONTROL_UNIT));
            ASSERT_TRUE(std::filesystem::is_regular_file(kInput));  // a missing file is created empty
            EXPECT_EQ(read_text(kInput), content);
        }
    }
}

// A controller that stops (singular D′KD in the last or an earlier period, results too large to be
// numbers) after tables 7 and 8: its box, no optimal tables, the earlier solution as it was, the
// scratch files gone.
TEST_F(ModelOptimalControl, StoppedControllerShowsNoOptimalTables) {
    const struct {
        const char* file;
        const char* caption;
    } cases[] = {
        {"singular_last.d", " Ιδιάζουσα μήτρα στην Τ περίοδο"},
        {"singular_earlier.d", " Ιδιάζουσα μήτρα "},
        {"overflow.d", " Πρόσεξε ! Υπερχείλιση στον υπολογισμό του αρίστου ελέγχου "},
    };
    load_model(fixture("one_stage.d"));
    place("example.d");
    model::OPTIMAL_CONTROL(0);
    const Solution solved = solution();
    ASSERT_TRUE(solved.solved);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        place(c.file);
        automation::reset();
        model::OPTIMAL_CONTROL(0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, c.caption);
        const auto shown = pages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(ShownTable(shown, 0, KIND_OC_DESIRED, 2, 2).title(2), "Η επιθυμητή διαχρονική τροχιά του συστήματος.");
        EXPECT_EQ(ShownTable(shown, 1, KIND_OC_WEIGHTS, 2, 2).header(1), ShownTable::header_text("  R ( 1, 1)", KIND_OC_WEIGHTS));
        expect_same(solution(), solved);
        EXPECT_FALSE(scratch_files_exist());
        EXPECT_FALSE(core::unit_is_file(model::FEEDBACK_UNIT));
        EXPECT_FALSE(core::unit_is_file(model::G_VECTOR_UNIT));
    }
}

// OPTIMAL_CONTROL.d that can be neither opened nor created: a box that names it, and nothing else
// (the program goes on).
TEST_F(ModelOptimalControl, FileThatCanBeNeitherOpenedNorCreated) {
    load_model(fixture("one_stage.d"));
    const std::string text = " Το αρχείο OPTIMAL_CONTROL.d δεν μπορεί ούτε να ανοιχτεί ούτε να δημιουργηθεί στον τρέχοντα φάκελο. ";
    const std::string caption = " Πρόσεξε ! Λάθος στο άνοιγμα του αρχείου OPTIMAL_CONTROL.d ";

    // A folder of that name.
    std::filesystem::create_directory(kInput);
    model::OPTIMAL_CONTROL(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, text);
    EXPECT_EQ(boxes()[0].caption, caption);
    EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(automation::program_ended());
    std::filesystem::remove(kInput);

    // A folder the user may only read, without the file (permissions do not bind the superuser: the
    // action runs as an ordinary user then).
    automation::reset();
    ASSERT_EQ(::chmod(cwd_.path().c_str(), 0555), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    model::OPTIMAL_CONTROL(0);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ASSERT_EQ(::chmod(cwd_.path().c_str(), 0755), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, text);
    EXPECT_EQ(boxes()[0].caption, caption);
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(std::filesystem::exists(kInput));
    EXPECT_FALSE(state::OPT_SOLVED);
}

// Until the initial data of the current file are shown the action is refused with the forecasts'
// box; no file is created.
TEST_F(ModelOptimalControl, RefusedUntilTheInitialDataAreShown) {
    open_data_file(fixture("one_stage.d"));
    read_data();
    automation::reset();
    model::OPTIMAL_CONTROL(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, " Προηγείται η «Εμφάνιση αρχικών στοιχείων». ");
    EXPECT_EQ(boxes()[0].caption, " Δεν εμφανίστηκαν τα αρχικά στοιχεία ");
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(std::filesystem::exists(kInput));
}

// Files of the user named FEEDBACK and g_vector in the current directory are neither used nor
// removed; two runs on the same file show the same tables.
TEST_F(ModelOptimalControl, UsersFilesSurviveAndTwoRunsAgree) {
    std::ofstream(cwd_.path() / "FEEDBACK") << "the user's feedback";
    std::ofstream(cwd_.path() / "g_vector") << "the user's vector";
    load_model(example("shares_example.d"));
    place("sample.d");
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        automation::reset();
        model::OPTIMAL_CONTROL(0);
        EXPECT_TRUE(boxes().empty());
        std::vector<std::string> texts;
        for (const auto& page : pages())
            for (const auto& t : page.record().texts) texts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text);
        runs.push_back(texts);
    }
    EXPECT_EQ(pages().size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(read_text(cwd_.path() / "FEEDBACK"), "the user's feedback");
    EXPECT_EQ(read_text(cwd_.path() / "g_vector"), "the user's vector");
}

// ---- The sizes ------------------------------------------------------------------------------------

// A model of n stages of rates, shown.
void load_stages(int n) {
    RatesModel model;
    model.rates.assign(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(n), 0.0f));
    for (int i = 0; i < n; ++i) {
        model.rates[i][i] = 0.7f;
        if (i + 1 < n) model.rates[i][i + 1] = 0.2f;
        model.stocks.push_back(static_cast<float>(40 + i));
        model.inflows.push_back(static_cast<float>(1 + i % 3));
    }
    load_model(write_file("stages.d", rates_file(model)));
}

// OPTIMAL_CONTROL.d for n stages over T periods.
void write_input(int n, int T) {
    std::ofstream out(kInput);
    out << T << '\n';
    for (int p = 1; p <= T; ++p) {
        for (int k = 1; k <= 2 * n; ++k) out << (k <= n ? 45 + k + p % 3 : 2) << ' ';
        out << '\n';
    }
    for (int p = 1; p <= T; ++p) {
        for (int k = 1; k <= 2 * n; ++k) out << (k <= n ? 1.0 : 0.5) << ' ';
        out << '\n';
    }
}

// 55 stages: 110 columns in tables 7 to 9, the indices from 100 on in three digits.
TEST_F(ModelOptimalControl, FiftyFiveStages) {
    load_stages(55);
    write_input(55, 3);
    model::OPTIMAL_CONTROL(0);
    EXPECT_TRUE(boxes().empty());
    const Tables t = tables(55, 3);
    EXPECT_EQ(pages().size(), 10u + 10u + 10u + 5u);
    expect_headers(t.desired, KIND_OC_DESIRED, {"    x_ 1"});
    EXPECT_EQ(t.desired.header(99), ShownTable::header_text("    x_99", KIND_OC_DESIRED));
    EXPECT_EQ(t.desired.header(110), ShownTable::header_text("    x_110", KIND_OC_DESIRED));
    EXPECT_EQ(t.weights.header(100), ShownTable::header_text("  R (100,100)", KIND_OC_WEIGHTS));
    EXPECT_EQ(t.states.header(110), ShownTable::header_text("   x*_110", KIND_OC_STATE));
    EXPECT_EQ(t.controls.header(55), ShownTable::header_text("   u*_55", KIND_OC_CONTROL));
    EXPECT_EQ(t.desired.cell(3, 110), ShownTable::value(2, KIND_OC_DESIRED));
    EXPECT_EQ(t.weights.cell(3, 110), ShownTable::value(0.5f, KIND_OC_WEIGHTS));
    for (int k = 1; k <= 55; ++k) {
        EXPECT_EQ(t.states.cell(4, 55 + k), t.controls.cell(3, k)) << k;
        EXPECT_EQ(state::XOPT_PLOT(4, k), state::XTRAJ(k, 4)) << k;
        EXPECT_EQ(state::XDES_PLOT(4, k), static_cast<float>(45 + k)) << k;
    }
    EXPECT_EQ(state::OC_HORIZON, 3);
}

// 199 periods: 200 rows in table 9, the chart arrays filled to their last row.
TEST_F(ModelOptimalControl, HorizonOf199) {
    load_stages(2);
    write_input(2, 199);
    model::OPTIMAL_CONTROL(0);
    EXPECT_TRUE(boxes().empty());
    const Tables t = tables(2, 199);
    EXPECT_EQ(t.desired.row_label(199), ShownTable::label(199, KIND_OC_DESIRED));
    EXPECT_EQ(t.states.row_label(200), ShownTable::label(199, KIND_OC_STATE));
    EXPECT_EQ(t.controls.row_label(199), ShownTable::label(198, KIND_OC_CONTROL));
    EXPECT_EQ(state::OC_HORIZON, 199);
    EXPECT_EQ(state::XDES_PLOT(200, 1), static_cast<float>(45 + 1 + 199 % 3));
    EXPECT_EQ(state::XOPT_PLOT(200, 2), state::XTRAJ(2, 200));
    EXPECT_EQ(t.states.cell(200, 1), ShownTable::value(state::XOPT_PLOT(200, 1), KIND_OC_STATE));
}

// ---- The sample files from the menu ---------------------------------------------------------------

// shares_example.d opened, read and shown from the menu, then "Ε&φαρμογή αρίστου ελέγχου" reads
// the sample OPTIMAL_CONTROL.d beside it: four tables, no box; while the last page waits another
// routine is refused. The pages are kept as pictures in the build tree.
TEST_F(ModelOptimalControl, SampleFilesFromTheMenu) {
    open_example_from_menu("shares_example.d");
    ASSERT_TRUE(automation::choose_menu(3, 1));
    ASSERT_TRUE(automation::choose_menu(3, 3));
    ASSERT_TRUE(state::INITIAL_DATA_SHOWN);
    automation::reset();
    EXPECT_EQ(automation::menu_bar()[3].items[7].text, "Ε&φαρμογή αρίστου ελέγχου");
    bool refused_on_last_page = false;
    for (int page = 1; page <= 4; ++page) {
        const std::string picture = artefact("optimal_control_" + std::to_string(page) + ".png");
        automation::queue_user_action([=, &refused_on_last_page] {
            automation::save_png(63, picture);
            if (page == 4) {
                automation::choose_menu(4, 8);
                refused_on_last_page = automation::boxes().size() == 1 &&
                                       automation::boxes()[0].caption == " Εκτελείται ήδη άλλη εργασία ";
            }
        });
    }
    ASSERT_TRUE(automation::choose_menu(4, 8));
    EXPECT_TRUE(refused_on_last_page);
    ASSERT_EQ(boxes().size(), 1u);  // the refusal only
    const Tables t = tables(3, 5);
    expect_rows(t.desired, KIND_OC_DESIRED, 1, {{104, 86, 48, 30, 3, 1}});
    expect_rows(t.weights, KIND_OC_WEIGHTS, 1, {{1, 1, 1, 0.1f, 0.1f, 0.1f}});
    expect_rows(t.weights, KIND_OC_WEIGHTS, 1,
                {{1, 1, 1, 0.1f, 0.1f, 0.1f}, {1, 1, 1, 0.1f, 0.1f, 0.1f}, {1, 1, 1, 0.1f, 0.1f, 0.1f},
                 {1, 1, 1, 0.1f, 0.1f, 0.1f}, {2, 2, 2, 0.1f, 0.1f, 0.1f}});
    expect_rows(t.states, KIND_OC_STATE, 0, {{100, 80, 40, 24, 12, 4}});
    EXPECT_TRUE(state::OPT_SOLVED);
    EXPECT_EQ(state::OC_HORIZON, 5);
    EXPECT_EQ(state::XDES_PLOT(6, 3), 72.0f);
    // The shipped path is one the model can reach: no period asks to dismiss anyone.
    for (int32_t row = 1; row <= 5; ++row)
        for (int32_t c = 1; c <= 3; ++c)
            EXPECT_GE(std::stof(t.controls.cell(row, c)), 0.0f) << row << "," << c;
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(std::filesystem::exists(artefact("optimal_control_" + std::to_string(page) + ".png")));
}

}  // namespace

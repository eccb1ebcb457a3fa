// GETMATRIXIMA and SHOWI_A: I − A and its inverse as tables, the long-run stock with its per-term
// rounding, a singular I − A (box, no inverse table, the flag decided afresh by the next call), the
// refusal before the initial data are shown, and no stages at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/i_minus_a.h"
#include "platform/core/fixed_text.h"
#include "platform/core/scratch.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"
#include "tests/model/model_setup.h"
#include "tests/model/shown_table.h"

namespace {

using namespace model_test;

const std::string kSingularText = " Η μήτρα (Ι - Α) είναι ιδιάζουσα ";
const std::string kSingularCaption = " Ιδιάζουσα μήτρα ";

// The N x N table of `kind` that starts at pages[first] holds `expected` (row by row), with the
// rows numbered and the columns named by stage.
void expect_matrix_table(const std::vector<display_test::PageView>& shown, std::size_t first, int32_t kind,
                         const std::vector<std::vector<float>>& expected) {
    const int32_t n = static_cast<int32_t>(expected.size());
    const ShownTable table(shown, first, kind, n, n);
    for (int32_t c = 1; c <= n; ++c)
        EXPECT_EQ(table.header(c), ShownTable::header_text("Στήλη" + core::two_position(c), kind)) << c;
    for (int32_t r = 1; r <= n; ++r) {
        EXPECT_EQ(table.row_label(r), ShownTable::label(r, kind)) << r;
        for (int32_t c = 1; c <= n; ++c)
            EXPECT_EQ(table.cell(r, c), ShownTable::value(expected[r - 1][c - 1], kind)) << r << "," << c;
    }
}

TEST(ModelIMinusA, ShowsIMinusAThenItsInverse) {
    fresh_program();
    load_model(fixture("two_stages.d"));
    model::SHOWI_A(0);
    EXPECT_TRUE(boxes().empty());
    const auto shown = pages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text(15, 28), "Η μήτρα [I - A]......");
    EXPECT_EQ(shown[1].text(15, 28), ".....και η αντίστροφή της.");
    expect_matrix_table(shown, 0, state::KIND_I_MINUS_A, {{1.0f - 0.5f, -0.2f}, {-0.1f, 1.0f - 0.6f}});
    // The inverse of [[0.5, -0.2], [-0.1, 0.4]] is [[20/9, 10/9], [5/9, 25/9]].
    expect_matrix_table(shown, 1, state::KIND_I_MINUS_A_INV,
                        {{model::INVIMA(1, 1), model::INVIMA(1, 2)}, {model::INVIMA(2, 1), model::INVIMA(2, 2)}});
    EXPECT_NEAR(model::INVIMA(1, 1), 20.0 / 9.0, 1e-6);
    EXPECT_NEAR(model::INVIMA(1, 2), 10.0 / 9.0, 1e-6);
    EXPECT_NEAR(model::INVIMA(2, 1), 5.0 / 9.0, 1e-6);
    EXPECT_NEAR(model::INVIMA(2, 2), 25.0 / 9.0, 1e-6);
    EXPECT_FALSE(model::IMA_SINGULAR);
    EXPECT_FALSE(std::filesystem::exists(core::scratch_path("XINVF")));
}

// The long-run stock: the sum of the recruits times the inverse's column, each term rounded to a
// whole number, halves away from zero.
TEST(ModelIMinusA, LongRunStockRoundsEveryTerm) {
    struct Case {
        const char* name;
        RatesModel model;
        std::vector<float> limit;
    };
    const Case cases[] = {
        // (NINT(200/9) + NINT(100/9), NINT(100/9) + NINT(500/9)) = (22 + 11, 11 + 56)
        {"two stages", {{{0.5f, 0.2f}, {0.1f, 0.6f}}, {100, 50}, {10, 20}}, {33, 67}},
        {"a term of 2.5 adds 3", {{{0.5f}}, {0}, {1.25f}}, {3}},
        {"a term of -2.5 adds -3", {{{0.5f}}, {0}, {-1.25f}}, {-3}},
        // A stage that nobody enters or leaves for another keeps a 1 on the diagonal.
        {"a stage without transitions", {{{0.5f, 0, 0.25f}, {0, 0, 0}, {0, 0, 0.5f}}, {0, 0, 0}, {4, 7, 2}},
         {8, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_model(c.model);
        model::StageVector limit;
        limit.fill(-99.0f);
        model::GETMATRIXIMA(state::N_STAGES, limit, false);
        ASSERT_FALSE(model::IMA_SINGULAR);
        for (int i = 1; i <= state::N_STAGES; ++i) EXPECT_EQ(limit(i), c.limit[i - 1]) << i;
        EXPECT_EQ(limit(state::N_STAGES + 1), -99.0f);
    }
    // The stage without transitions: 1 on the diagonal of I − A and of its inverse.
    EXPECT_EQ(model::IMA(2, 2), 1.0f);
    EXPECT_EQ(model::INVIMA(2, 2), 1.0f);
    EXPECT_EQ(model::INVIMA(1, 2), 0.0f);
    EXPECT_EQ(model::INVIMA(1, 3), 1.0f);  // 0.25 / (0.5 × 0.5)

    // Without the long-run stock the vector is not written.
    model::StageVector untouched;
    untouched.fill(-5.0f);
    model::GETMATRIXIMA(state::N_STAGES, untouched, true);
    EXPECT_EQ(untouched(1), -5.0f);
}

// [[0.5, 0.5], [0.5, 0.5]] leaves nobody: I − A is singular. The box, the table of I − A and no
// inverse; the next regular matrix is inverted and shown again.
TEST(ModelIMinusA, SingularShowsTheBoxAndNoInverseUntilARegularMatrix) {
    fresh_program();
    load_model(fixture("singular.d"));
    model::SHOWI_A(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, kSingularText);
    EXPECT_EQ(boxes()[0].caption, kSingularCaption);
    EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
    const auto shown = pages();
    ASSERT_EQ(shown.size(), 1u);
    expect_matrix_table(shown, 0, state::KIND_I_MINUS_A, {{0.5f, -0.5f}, {-0.5f, 0.5f}});
    EXPECT_TRUE(model::IMA_SINGULAR);
    EXPECT_EQ(model::INVIMA(1, 1), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(core::scratch_path("XINVF")));

    fresh_program();
    load_model(fixture("two_stages.d"));
    model::SHOWI_A(0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(model::IMA_SINGULAR);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[1].text(15, 28), ".....και η αντίστροφή της.");
}

// Both tables come from one inversion, also when an action run while the first table waits for its
// click inverts another matrix.
TEST(ModelIMinusA, InverseShownIsOfTheMatrixShown) {
    fresh_program();
    load_model(fixture("two_stages.d"));
    const model::StageMatrix inverse = [] {
        model::StageVector unused;
        model::GETMATRIXIMA(2, unused, true);
        return model::INVIMA;
    }();
    automation::queue_user_action([] {
        set_model({{{0.5f, 0.5f}, {0.5f, 0.5f}}, {1, 1}, {1, 1}});
        model::StageVector unused;
        model::GETMATRIXIMA(2, unused, true);
    });
    model::SHOWI_A(0);
    EXPECT_TRUE(model::IMA_SINGULAR);  // the matrix of the action run meanwhile
    const auto shown = pages();
    ASSERT_EQ(shown.size(), 2u);
    expect_matrix_table(shown, 1, state::KIND_I_MINUS_A_INV,
                        {{inverse(1, 1), inverse(1, 2)}, {inverse(2, 1), inverse(2, 2)}});
}

// Before the initial data of the current file have been shown the action is refused with a box
// that names the step; nothing is inverted and no table is shown.
TEST(ModelIMinusA, RefusedUntilTheInitialDataAreShown) {
    const struct {
        const char* name;
        const char* file;  // nullptr: nothing read
    } cases[] = {{"nothing read", nullptr}, {"rates read, not shown", "two_stages.d"}, {"counts read, not shown", "three_counts.d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_program();
        if (c.file != nullptr) {
            open_data_file(fixture(c.file));
            read_data();
            ASSERT_TRUE(state::DATA_READ);
            automation::reset();
        }
        model::IMA_SINGULAR = true;
        model::SHOWI_A(0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, " Προηγείται η «Εμφάνιση αρχικών στοιχείων». ");
        EXPECT_EQ(boxes()[0].caption, " Δεν εμφανίστηκαν τα αρχικά στοιχεία ");
        EXPECT_EQ(boxes()[0].style, win::MSG_WARNING);
        EXPECT_TRUE(pages().empty());
        EXPECT_TRUE(model::IMA_SINGULAR);  // GETMATRIXIMA did not run
    }
}

// With no stages there is nothing to invert: no table, no box, and the scratch file is not touched.
TEST(ModelIMinusA, NoStagesEndsWithoutTableOrScratchFile) {
    fresh_program();
    state::INITIAL_DATA_SHOWN = true;
    state::N_STAGES = 0;
    const std::string xinvf = core::scratch_path("XINVF");
    std::ofstream(xinvf) << "marker";
    model::SHOWI_A(0);
    EXPECT_TRUE(pages().empty());
    EXPECT_TRUE(boxes().empty());
    std::ifstream in(xinvf);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "marker");
    std::filesystem::remove(xinvf);
}

}  // namespace

// EIGEN: the eigenvalue table (real or complex, by the cleaned imaginary parts), the verdict in the
// information window, the refusal of a matrix that is not all numbers, and its place at the end of
// the initial data.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/cell_text.h"
#include "model/stability.h"
#include "platform/core/fixed_text.h"
#include "state/flags.h"
#include "state/model_state.h"
#include "state/table_request.h"
#include "tests/model/model_session.h"

namespace {

using namespace model_test;
using display_test::PageView;

const std::string kStable = "=== ΤΟ ΣΥΣΤΗΜΑ ΕΙΝΑΙ ΕΥΣΤΑΘΕΣ ===";
const std::string kUnstable = "=== ΤΟ ΣΥΣΤΗΜΑ ΕΙΝΑΙ ΑΣΤΑΘΕΣ ===";

std::string header(const std::string& text) { return core::first_chars(core::fit(text, 50), 13); }
std::string value(float v) { return display::value_cell(v, state::KIND_EIGEN_REAL); }

void set_a(const std::vector<std::vector<float>>& rows) {
    const int n = static_cast<int>(rows.size());
    state::N_STAGES = n;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) state::COEFF_A(i, j) = rows[i - 1][j - 1];
}

void eigen_of(const std::vector<std::vector<float>>& rows) {
    set_a(rows);
    const int n = static_cast<int>(rows.size());
    model::EIGEN(n, n, n);
}

// The verdicts drawn in the information window, in order.
std::vector<automation::DrawnText> verdicts() {
    std::vector<automation::DrawnText> out;
    for (const auto& t : info_texts())
        if (t.text == kStable || t.text == kUnstable) out.push_back(t);
    return out;
}

class ModelStability : public testing::Test {
protected:
    void SetUp() override { fresh_program(); }
};

struct Case {
    const char* name;
    std::vector<std::vector<float>> a;
    bool complex;
    std::vector<std::vector<std::string>> cells;  // per row: the data cells shown
    const std::string* verdict;
};

class ModelStabilityTable : public ModelStability, public testing::WithParamInterface<Case> {};

TEST_P(ModelStabilityTable, ShowsTheEigenvaluesAndTheVerdict) {
    const Case& c = GetParam();
    eigen_of(c.a);
    const std::vector<PageView> shown = pages();
    ASSERT_EQ(shown.size(), 1u);
    const PageView& page = shown[0];
    EXPECT_EQ(page.text(7, 3), "ΑΝΑΛΥΣΗ ΕΥΣΤΑΘΕΙΑΣ.");
    if (c.complex) {
        EXPECT_EQ(page.text(15, 28), "Μιγαδικές ρίζες. Πραγμ. μέρος, συντελεστής φαντ. μέρους και το μήκος τους.");
        EXPECT_EQ(page.header(2), header("Πραγμ. μέρος"));
        EXPECT_EQ(page.header(3), header("Φαντ. μέρος"));
        EXPECT_EQ(page.header(4), header("  Μήκος"));
        EXPECT_EQ(page.cols(), 4);
    } else {
        EXPECT_EQ(page.text(15, 28), "Πραγματικές χαρακτηριστικές ρίζες της μήτρας Α.");
        EXPECT_EQ(page.header(2), header("Χαρακτ. ρίζες"));
        EXPECT_EQ(page.cols(), 2);
    }
    ASSERT_EQ(page.rows(), static_cast<int>(c.a.size()));
    for (std::size_t r = 0; r < c.cells.size(); ++r) {
        // Plain row numbers, without the ordinal.
        EXPECT_EQ(page.cell(static_cast<int>(r) + 1, 1), cell(core::fit(std::string(12, ' ') + std::to_string(r + 1), 13)));
        for (std::size_t j = 0; j < c.cells[r].size(); ++j)
            EXPECT_EQ(page.cell(static_cast<int>(r) + 1, static_cast<int>(j) + 2), c.cells[r][j]) << "row " << r + 1;
    }

    const auto v = verdicts();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].text, *c.verdict);
    EXPECT_EQ(v[0].x, 10);
    EXPECT_EQ(v[0].y, 25);
    EXPECT_EQ(v[0].font, "t'Arial Greek'h18w8");
    EXPECT_EQ(v[0].rgb, 0xFFFFFF);  // the information window's colour, as the start screen leaves it
    // Drawn on a cleared window, shown for 2500 ms, then cleared again.
    const auto info = automation::window(state::INFO_WINDOW);
    ASSERT_TRUE(info);
    EXPECT_EQ(v[0].generation + 1, info->clears);
    const auto paused = automation::pauses();
    ASSERT_FALSE(paused.empty());
    EXPECT_EQ(paused.back(), 2500);
}

const std::string kS = kStable, kU = kUnstable;

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelStabilityTable,
    testing::Values(
        // Nobody moves to a lower stage: the diagonal, by decreasing modulus.
        Case{"UpperTriangular", {{0.5f, 0.3f, 0.1f}, {0.0f, 0.7f, 0.2f}, {0.0f, 0.0f, 0.9f}}, false,
             {{value(0.9f)}, {value(0.7f)}, {value(0.5f)}}, &kS},
        // 0.9 of each stage moves on around a cycle: 0.9 and a pair of modulus 0.9 (the moduli
        // tie; the pair comes first, its positive imaginary part leading).
        Case{"Cycle", {{0.0f, 0.9f, 0.0f}, {0.0f, 0.0f, 0.9f}, {0.9f, 0.0f, 0.0f}}, true,
             {{value(-0.45f), value(0.779423f), value(0.9f)},
              {value(-0.45f), value(-0.779423f), value(0.9f)},
              {value(0.9f), value(0.0f), value(0.9f)}},
             &kS},
        // Imaginary parts of 1e-9 are cleaned to 0: a real table.
        Case{"TinyImaginaryPart", {{0.5f, 1e-9f}, {-1e-9f, 0.5f}}, false, {{value(0.5f)}, {value(0.5f)}}, &kS},
        // 1e-8 is above the threshold: the complex table.
        Case{"SmallImaginaryPart", {{0.5f, 1e-8f}, {-1e-8f, 0.5f}}, true, {}, &kS},
        // A modulus of exactly 1 is unstable.
        Case{"ModulusOne", {{1.0f, 0.0f}, {0.0f, 0.5f}}, false, {{value(1.0f)}, {value(0.5f)}}, &kU},
        Case{"OneStage", {{0.8f}}, false, {{value(0.8f)}}, &kS},
        Case{"OneStageAboveOne", {{1.25f}}, false, {{value(1.25f)}}, &kU}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(ModelStability, ImaginaryPartsOfTheSmallPairAreShown) {
    eigen_of({{0.5f, 1e-8f}, {-1e-8f, 0.5f}});
    // Rows 1 and 2 of the table hold the pair, the positive imaginary part first.
    EXPECT_FLOAT_EQ(state::TABLE(1, 1), 0.5f);
    EXPECT_NEAR(state::TABLE(1, 2), 1e-8f, 1e-12f);
    EXPECT_NEAR(state::TABLE(2, 2), -1e-8f, 1e-12f);
    EXPECT_NEAR(state::TABLE(1, 3), std::sqrt(0.25 + 1e-16), 1e-7);
}

TEST_F(ModelStability, AMatrixThatIsNotAllNumbersIsRefused) {
    eigen_of({{0.5f, std::numeric_limits<float>::quiet_NaN()}, {0.1f, 0.4f}});
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].style, 0x30);
    EXPECT_EQ(shown[0].caption, " Ανάλυση ευστάθειας ");
    EXPECT_TRUE(pages().empty());
    EXPECT_TRUE(verdicts().empty());
    eigen_of({{0.5f, std::numeric_limits<float>::infinity()}, {0.1f, 0.4f}});
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(pages().empty());
}

// The initial data end with the stability analysis: the rates table, then the eigenvalues and the
// verdict; then the series names, and only then is the action complete.
TEST_F(ModelStability, EndsTheInitialData) {
    const std::string path = write_file("cycle.d",
                                        "3 4\n"
                                        "0 0.9 0\n"
                                        "0 0 0.9\n"
                                        "0.9 0 0\n"
                                        "10 20 30\n"
                                        "1 1 1 0\n");
    open_data_file(path);
    read_data();
    ASSERT_TRUE(state::DATA_READ);
    state::OPT_SOLVED = true;
    show_data();
    const std::vector<PageView> shown = pages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text(7, 3), " EIΣΡΟΕΣ - EKΡOΕΣ.");
    EXPECT_EQ(shown[1].text(7, 3), "ΑΝΑΛΥΣΗ ΕΥΣΤΑΘΕΙΑΣ.");
    EXPECT_EQ(shown[1].cols(), 4);
    ASSERT_EQ(verdicts().size(), 1u);
    EXPECT_EQ(verdicts()[0].text, kStable);
    EXPECT_EQ(state::X_LABELS(1), "    x_ 1");
    EXPECT_FALSE(state::OPT_SOLVED);
    EXPECT_TRUE(state::INITIAL_DATA_SHOWN);
}

}  // namespace

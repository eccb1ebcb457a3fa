// Cell texts of table pages: row numbers as ordinals, values by the number rules, the markers of
// empty and missing cells, and the special cells of some kinds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "display/table_printer.h"
#include "page_view.h"
#include "state/table_request.h"

namespace {

using display_test::cell_text;

struct CellCase {
    const char* name;
    int32_t kind;
    bool lflag;
    int32_t row_number;
    float value;
    const char* label;  // the label cell
    const char* text;   // the cell of the value
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

using CellTexts = display_test::ProgramTest<testing::TestWithParam<CellCase>>;

// A one-row table of two columns, both holding the value (kinds 2 and 3 turn column 1 into
// ordinals); the value is read in the second data column.
TEST_P(CellTexts, ReadAsSpecified) {
    const CellCase& c = GetParam();
    state::ROW_NUMBERS(1) = c.row_number;
    state::ROW_LABELS(1) = "Βαθμίδα πρώτη";
    state::TABLE(1, 1) = c.value;
    state::TABLE(1, 2) = c.value;
    display::PRINTNNN(2, 1, c.kind, c.lflag, state::COL_LABELS);
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].cell(1, 1), cell_text(c.label));
    EXPECT_EQ(pages[0].cell(1, 3), cell_text(c.text));
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();
const char* const FIFTH = "            5η";

INSTANTIATE_TEST_SUITE_P(
    Values, CellTexts,
    testing::Values(
        // Fixed point with 6 decimals up to 1 in magnitude.
        CellCase{"rate", 17, false, 5, 0.25f, FIFTH, "   0.250000"},
        CellCase{"one", 17, false, 5, 1.0f, FIFTH, "   1.000000"},
        CellCase{"minus_one", 17, false, 5, -1.0f, FIFTH, "  -1.000000"},
        CellCase{"negative_rate", 17, false, 5, -0.5f, FIFTH, "  -0.500000"},
        CellCase{"zero", 17, false, 5, 0.0f, FIFTH, "   0.000000"},
        CellCase{"tiny", 17, false, 5, 1e-8f, FIFTH, "   0.000000"},
        // The 7-digit free form up to 10^7, the 13-character general form beyond.
        CellCase{"one_and_a_half", 17, false, 5, 1.5f, FIFTH, "   1.500000"},
        CellCase{"stock", 17, false, 5, 2500.0f, FIFTH, "   2500.000"},
        CellCase{"negative_stock", 17, false, 5, -2500.0f, FIFTH, "  -2500.000"},
        CellCase{"largest_fixed", 17, false, 5, 9999999.0f, FIFTH, "   9999999."},
        CellCase{"ten_million", 17, false, 5, 1e7f, FIFTH, "  0.10000E+08"},
        CellCase{"eight_digits", 17, false, 5, 12345678.0f, FIFTH, "  0.12346E+08"},
        CellCase{"negative_eight_digits", 17, false, 5, -12345678.0f, FIFTH, " -0.12346E+08"},
        CellCase{"quarter_billion", 17, false, 5, 2.5e8f, FIFTH, "  0.25000E+09"},
        CellCase{"huge", 17, false, 5, 3.0e38f, FIFTH, "  0.30000E+39"},
        // Values the rules do not foresee show their free form.
        CellCase{"not_a_number", 17, false, 5, NaN, FIFTH, "            NaN"},
        CellCase{"infinity", 17, false, 5, INF, FIFTH, "       Infinity"},
        CellCase{"minus_infinity", 17, false, 5, -INF, FIFTH, "      -Infinity"},
        // Markers only in their kinds.
        CellCase{"missing_in_forecast", 1, false, 5, state::NO_VALUE, FIFTH, "          ?       "},
        CellCase{"missing_elsewhere", 17, false, 5, state::NO_VALUE, FIFTH, "   1234568."},
        CellCase{"empty_in_counts", 20, false, 5, state::BLANK_CELL, "Βαθμίδα πρώτη", "          --       "},
        CellCase{"empty_in_spearman", 21, false, 5, state::BLANK_CELL, "   Tιμές :", "          --       "},
        CellCase{"empty_in_rates", 22, false, 5, state::BLANK_CELL, "Βαθμίδα πρώτη", "          --       "},
        CellCase{"empty_elsewhere", 17, false, 5, state::BLANK_CELL, FIFTH, "  0.12346E+09"},
        CellCase{"residual_gap", 3, false, 5, 12345678.0f, "", ""},
        CellCase{"no_gap_elsewhere", 2, false, 5, 12345678.0f, "            5", "  0.12346E+08"},
        // Row numbers: the ordinal, its absence, the long-run row.
        CellCase{"forecast_in_years", 1, true, 5, 2500.0f, "            5", "   2500.000"},
        CellCase{"eigenvalue_number", 13, true, 3, 0.5f, "            3", "   0.500000"},
        CellCase{"moving_average", 6, false, 12, 0.5f, "           12", "   0.500000"},
        CellCase{"statistic", 14, false, 5, 0.5f, "   Τιμή:", "   0.500000"},
        CellCase{"autocorrelation", 23, false, 7, 0.5f, "            7", "   0.500000"},
        CellCase{"long_run_forecast", 1, false, state::LIMIT_ROW, 2500.0f, "         { > }                ",
                 "   2500.000"},
        CellCase{"long_run_matrix", 9, false, state::LIMIT_ROW, 2500.0f, "        { > }      ", "   2500.000"},
        CellCase{"period_zero", 9, false, 0, 2500.0f, "            0η", "   2500.000"},
        CellCase{"largest_period", 9, false, 199, 2500.0f, "          199η", "   2500.000"}),
    [](const auto& info) { return std::string(info.param.name); });

using SpecialCells = display_test::ProgramTest<>;

// Kind 3: column 2 holds ordinals made from the first data column, the label cells of the last two
// rows are empty, and column 2 ends with an empty cell and the sum label.
TEST_F(SpecialCells, ResidualsEndWithTheSumRow) {
    for (int32_t r = 1; r <= 4; ++r) {
        state::ROW_NUMBERS(r) = r;
        state::TABLE(r, 1) = static_cast<float>(10 + r);
        state::TABLE(r, 2) = 0.5f;
    }
    display::PRINTNNN(2, 4, 3, false, state::COL_LABELS);
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    EXPECT_EQ(p.cell(1, 1), cell_text("            1"));
    EXPECT_EQ(p.cell(2, 1), cell_text("            2"));
    EXPECT_EQ(p.cell(3, 1), cell_text(""));
    EXPECT_EQ(p.cell(4, 1), cell_text(""));
    EXPECT_EQ(p.cell(1, 2), cell_text("           11η"));
    EXPECT_EQ(p.cell(2, 2), cell_text("           12η"));
    EXPECT_EQ(p.cell(3, 2), cell_text(""));
    EXPECT_EQ(p.cell(4, 2), cell_text("     Αθροισμα :               "));
    EXPECT_EQ(p.cell(4, 3), cell_text("   0.500000"));
}

// Kinds 11 and 15 show no row labels; kinds 14 and 21 name their first row.
TEST_F(SpecialCells, LabelColumnsOfTheStatisticsKinds) {
    for (int32_t r = 1; r <= 3; ++r) state::ROW_NUMBERS(r) = r;
    for (const int32_t kind : {11, 14, 15, 21}) {
        automation::reset();
        display::PRINTNNN(1, 3, kind, false, state::COL_LABELS);
        const auto pages = display_test::pages_shown();
        ASSERT_EQ(pages.size(), 1u) << kind;
        const std::string first = kind == 14 ? "   Τιμή:" : kind == 21 ? "   Tιμές :" : "";
        const std::string later = kind == 14 ? "            2" : kind == 21 ? "            2η" : "";
        EXPECT_EQ(pages[0].cell(1, 1), cell_text(first)) << kind;
        EXPECT_EQ(pages[0].cell(2, 1), cell_text(later)) << kind;
    }
}

// The rows of a continuation page keep their own names.
TEST_F(SpecialCells, SecondPageOfInitialRatesNamesItsOwnRows) {
    for (int32_t r = 1; r <= 25; ++r) {
        state::ROW_NUMBERS(r) = r;
        state::ROW_LABELS(r) = "Βαθμίδα " + std::to_string(r);
        state::TABLE(r, 1) = 0.5f;
    }
    display::PRINTNNN(1, 25, state::KIND_INITIAL_RATES, false, state::COL_LABELS);
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].rows(), 20);
    EXPECT_EQ(pages[0].cell(20, 1), cell_text("Βαθμίδα 20"));
    ASSERT_EQ(pages[1].rows(), 5);
    for (int32_t r = 1; r <= 5; ++r)
        EXPECT_EQ(pages[1].cell(r, 1), cell_text("Βαθμίδα " + std::to_string(20 + r)));
}

}  // namespace

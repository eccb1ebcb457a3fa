// Paging of result tables: blocks of 11 data columns, rows per page by kind, continuation notes,
// the page buffer, the state one call leaves to the next, and requests made while a page is shown.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/table_printer.h"
#include "page_view.h"
#include "platform/core/fixed_text.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/table_request.h"

namespace {

using display_test::PageView;

// Cell (r, c) holds 1000 r + c, row r is numbered r and named r, column c is headed "c<c>".
void fill_request() {
    for (int32_t r = 1; r <= state::MAX_TABLE_ROWS; ++r) {
        state::ROW_NUMBERS(r) = r;
        state::ROW_LABELS(r) = std::to_string(r);
        for (int32_t c = 1; c <= state::MAX_TABLE_COLS; ++c)
            state::TABLE(r, c) = static_cast<float>(1000 * r + c);
    }
    for (int32_t c = 1; c <= state::MAX_TABLE_COLS; ++c) state::COL_LABELS(c) = "c" + std::to_string(c);
}

// Characters of a column header that a page of the kind draws.
int header_chars(int32_t kind) { return kind < 4 ? 11 : 13; }

int32_t leading_number(std::string text) {
    const auto first = text.find_first_of("-0123456789");
    if (first == std::string::npos) return -1;
    return std::stoi(text.substr(first));
}

// A page as "c<first>-<last> r<first>-<last>", " note" when it carries the continuation note, and
// a remark for every cell that does not show the value of its row and column.
std::string summary(const PageView& page, int32_t kind) {
    const int32_t cols = page.cols();
    const int32_t rows = page.rows();
    if (cols < 2 || rows < 1) return "empty";
    const int32_t first_col = leading_number(page.header(2).substr(1));
    const int32_t first_row = leading_number(page.cell(1, 1));
    std::string s = "c" + std::to_string(first_col) + "-" + std::to_string(first_col + cols - 2) + " r" +
                    std::to_string(first_row) + "-" + std::to_string(first_row + rows - 1);
    const std::string blank = core::fit("", 100);
    if (page.note() == core::fit("(Η εμφάνιση συνεχίζεται...)", 100)) s += " note";
    else if (page.note() != blank) s += " note?" + page.note();
    for (int32_t j = 2; j <= cols; ++j)
        if (page.header(j) != core::first_chars(core::fit("c" + std::to_string(first_col + j - 2), 50),
                                                header_chars(kind)))
            s += " header" + std::to_string(j) + "?" + page.header(j);
    for (int32_t r = 1; r <= rows; ++r) {
        if (leading_number(page.cell(r, 1)) != first_row + r - 1) s += " label" + std::to_string(r) + "?";
        for (int32_t j = 2; j <= cols; ++j) {
            const float expected = static_cast<float>(1000 * (first_row + r - 1) + first_col + j - 2);
            if (std::stof(page.cell(r, j)) != expected)
                s += " cell(" + std::to_string(r) + "," + std::to_string(j) + ")?" + page.cell(r, j);
        }
    }
    return s;
}

struct PagingCase {
    const char* name;
    int32_t ncols, nrows, kind, info_ypixels;
    std::vector<std::string> pages;
};
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

using Paging = display_test::ProgramTest<testing::TestWithParam<PagingCase>>;

TEST_P(Paging, ShowsEveryBlockRowPageByRowPage) {
    const PagingCase& c = GetParam();
    fill_request();
    state::INFO_YPIXELS = c.info_ypixels;
    display::PRINTNNN(c.ncols, c.nrows, c.kind, false, state::COL_LABELS);

    std::vector<std::string> shown;
    for (const auto& page : display_test::pages_shown()) {
        shown.push_back(summary(page, c.kind));
        EXPECT_FALSE(page.record().open);
    }
    EXPECT_EQ(shown, c.pages);

    // The page buffer keeps the last page: its first row in column 1, its values after it.
    const std::string& last = c.pages.back();
    const int32_t first_col = std::stoi(last.substr(1));
    const int32_t first_row = std::stoi(last.substr(last.find(" r") + 2));
    EXPECT_EQ(state::PLOT_SERIES(1, 1), static_cast<float>(first_row));
    EXPECT_EQ(state::PLOT_SERIES(1, 2), static_cast<float>(1000 * first_row + first_col));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Paging,
    testing::Values(
        PagingCase{"eleven_columns", 11, 20, 17, 0, {"c1-11 r1-20"}},
        PagingCase{"twelve_columns", 12, 5, 17, 0, {"c1-11 r1-5", "c12-12 r1-5"}},
        PagingCase{"usual_forecast_of_ten_stages", 23, 12, 1, 0, {"c1-11 r1-12", "c12-22 r1-12", "c23-23 r1-12"}},
        PagingCase{"fifty_five_columns", 55, 3, 13, 0,
                   {"c1-11 r1-3", "c12-22 r1-3", "c23-33 r1-3", "c34-44 r1-3", "c45-55 r1-3"}},
        PagingCase{"widest_table",
                   113,
                   20,
                   9,
                   0,
                   {"c1-11 r1-20", "c12-22 r1-20", "c23-33 r1-20", "c34-44 r1-20", "c45-55 r1-20", "c56-66 r1-20",
                    "c67-77 r1-20", "c78-88 r1-20", "c89-99 r1-20", "c100-110 r1-20", "c111-113 r1-20"}},
        PagingCase{"twenty_rows", 3, 20, 18, 0, {"c1-3 r1-20"}},
        PagingCase{"twenty_one_rows", 3, 21, 18, 0, {"c1-3 r1-20", "c1-3 r21-21 note"}},
        PagingCase{"q_matrix_of_25",
                   25,
                   25,
                   17,
                   0,
                   {"c1-11 r1-20", "c1-11 r21-25 note", "c12-22 r1-20", "c12-22 r21-25 note", "c23-25 r1-20",
                    "c23-25 r21-25 note"}},
        PagingCase{"forecast_of_200_periods", 12, 200, 1, 0, {"c1-11 r1-200", "c12-12 r1-200"}},
        PagingCase{"initial_counts_on_one_page", 4, 30, 20, 0, {"c1-4 r1-30"}},
        PagingCase{"initial_rates_paged", 4, 30, 22, 0, {"c1-4 r1-20", "c1-4 r21-30 note"}},
        PagingCase{"moving_average_on_one_page", 2, 25, 6, 0, {"c1-2 r1-25"}},
        PagingCase{"autocorrelations_of_20_rows", 2, 20, 23, 0, {"c1-2 r1-20"}},
        PagingCase{"autocorrelations_of_21_rows", 2, 21, 23, 0, {"c1-2 r1-21"}},
        PagingCase{"iterations_low_window", 2, 23, 2, 600, {"c1-2 r1-22", "c1-2 r23-23"}},
        PagingCase{"iterations_tall_window", 2, 31, 2, 761, {"c1-2 r1-30", "c1-2 r31-31"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class PagingState : public display_test::ProgramTest<> {
protected:
    void SetUp() override {
        display_test::ProgramTest<>::SetUp();
        fill_request();
    }
    static std::vector<std::string> shown(int32_t kind) {
        std::vector<std::string> pages;
        for (const auto& page : display_test::pages_shown()) pages.push_back(summary(page, kind));
        automation::reset();
        return pages;
    }
};

// Kinds 2 and 3 set no label header and, with an information window between 601 and 760 pixels
// high, keep the rows per page of the call before.
TEST_F(PagingState, KindsTwoAndThreeKeepRowsAndHeaderOfThePreviousCall) {
    state::INFO_YPIXELS = 700;
    display::PRINTNNN(2, 30, 2, false, state::COL_LABELS);  // no call before: the rows of a low window
    EXPECT_EQ(shown(2), (std::vector<std::string>{"c1-2 r1-22", "c1-2 r23-30"}));

    display::PRINTNNN(1, 3, 1, true, state::COL_LABELS);  // a forecast in years: 200 rows a page
    const auto years = display_test::pages_shown();
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].header(1), "  Ετη      ");
    automation::reset();

    display::PRINTNNN(2, 30, 2, false, state::COL_LABELS);
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rows(), 30);
    EXPECT_EQ(pages[0].header(1), "  Ετη      ");
    automation::reset();

    display::PRINTNNN(2, 30, 17, false, state::COL_LABELS);  // kind 17: 20 rows a page
    automation::reset();
    display::PRINTNNN(2, 30, 2, false, state::COL_LABELS);
    const auto after_matrix = display_test::pages_shown();
    ASSERT_EQ(after_matrix.size(), 2u);
    EXPECT_EQ(after_matrix[0].header(1), "Σειρά / Στή");
    EXPECT_EQ(after_matrix[1].rows(), 10);
}

// While a page waits for its click the menu stays usable; what is done meanwhile to the shared
// request cannot change the later pages of the table on show.
TEST_F(PagingState, RequestRefilledWhileAPageIsShownLeavesTheTableAlone) {
    automation::queue_user_action([] {
        state::TABLE.fill(0.0f);
        state::ROW_NUMBERS.fill(0);
        state::COL_LABELS.fill(state::Label("x"));
    });
    display::PRINTNNN(3, 25, 17, false, state::COL_LABELS);

    EXPECT_EQ(shown(17), (std::vector<std::string>{"c1-3 r1-20", "c1-3 r21-25 note"}));
    EXPECT_TRUE(automation::boxes().empty());
}

struct BoundsCase {
    const char* name;
    int32_t ncols, nrows, kind;
    size_t pages;
    const char* last_page;
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class PagingBounds : public display_test::ProgramTest<testing::TestWithParam<BoundsCase>> {
protected:
    void SetUp() override {
        display_test::ProgramTest<testing::TestWithParam<BoundsCase>>::SetUp();
        fill_request();
    }
};

// Sizes beyond the table's capacity are cut to it; empty tables and unknown kinds show nothing.
TEST_P(PagingBounds, StaysInsideTheTable) {
    const BoundsCase& c = GetParam();
    display::PRINTNNN(c.ncols, c.nrows, c.kind, false, state::COL_LABELS);
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), c.pages);
    if (c.pages > 0) {
        EXPECT_EQ(summary(pages.back(), c.kind), c.last_page);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, PagingBounds,
                         testing::Values(BoundsCase{"no_columns", 0, 5, 17, 0, ""},
                                         BoundsCase{"no_rows", 3, 0, 17, 0, ""},
                                         BoundsCase{"negative_size", -4, -1, 1, 0, ""},
                                         BoundsCase{"kind_zero", 3, 5, 0, 0, ""},
                                         BoundsCase{"kind_25", 3, 5, 25, 0, ""},
                                         BoundsCase{"columns_beyond_capacity", 500, 1, 17, 11, "c111-113 r1-1"},
                                         BoundsCase{"rows_beyond_capacity", 1, 100000, 1, 1, "c1-1 r1-200"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// One table page as drawn: where its texts and boxes stand, in which colours and fonts, the window
// and the frame, the prompt, the click that closes the page, and a picture of a real page.

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "display/table_pages.h"
#include "display/table_printer.h"
#include "page_view.h"
#include "platform/core/fixed_text.h"
#include "state/table_request.h"

namespace {

using display_test::cell_text;

// rgb packs red into the lowest byte, green into the next and blue into the third, so rgb(0, 165,
// 255) = 0 + 256·165 + 65536·255 = 16753920, the value the box colour check compares with.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
// The two font descriptors are compared byte for byte with the font each drawn text records:
// titles, note and date use the first, and headers, cells and prompt use the second.
const std::string TITLE_FONT = "t'Times New Roman Greek'h18w7b";
const std::string CELL_FONT = "t'Arial Greek'h15b";
// Every page draws this prompt. Only its position changes with the page size.
const std::string PROMPT = "(Πάτησε το πλήκτρο του ποντικιού)";

using TablePage = display_test::ProgramTest<>;

// One text a page must show. `what` names it in failure messages, (x, y) is the pixel where
// text_at looks for it, and the text, font and packed colour must all match.
struct Item {
    const char* what;
    int32_t x, y;
    std::string text;
    std::string font;
    int32_t rgb;
};

// One page kind to check. `kind` goes to PRINTNNN, `items` are the texts the page must carry, and
// `grid_y` is the top edge of the first row of boxes.
struct AnatomyCase {
    const char* name;
    int32_t kind;
    std::vector<Item> items;
    int32_t grid_y;
};
// Lets googletest print a parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const AnatomyCase& c, std::ostream* os) { *os << c.name; }

using PageAnatomy = display_test::ProgramTest<testing::TestWithParam<AnatomyCase>>;

// A 2 x 2 table: rows 1 and 2, values 0.25 and 2500, headers longer than a page shows.
TEST_P(PageAnatomy, DrawsEveryPartInPlace) {
    const AnatomyCase& c = GetParam();
    for (int32_t r = 1; r <= 2; ++r) {
        state::ROW_NUMBERS(r) = r;
        state::TABLE(r, 1) = 0.25f;
        state::TABLE(r, 2) = 2500.0f;
    }
    // The headers are longer than a page shows, so the expected texts show the cut: "Βαθμίδα πρώ"
    // keeps 11 characters on kind 1 and "Βαθμίδα πρώτη" keeps 13 on kind 17.
    state::COL_LABELS(1) = "Βαθμίδα πρώτη κεφαλής";
    state::COL_LABELS(2) = "Βαθμίδα δεύτερη";
    display::PRINTNNN(2, 2, c.kind, false, state::COL_LABELS);

    const auto pages = display_test::pages_shown();
    // The 2 x 2 table must fit on one page. The item and box checks below read only pages[0].
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    for (const Item& item : c.items) {
        const auto drawn = page.text_at(item.x, item.y);
        // ASSERT rather than EXPECT ends this case at the first missing text, because the next
        // lines dereference the lookup.
        ASSERT_TRUE(drawn) << item.what;
        EXPECT_EQ(drawn->text, item.text) << item.what;
        EXPECT_EQ(drawn->font, item.font) << item.what;
        EXPECT_EQ(drawn->rgb, item.rgb) << item.what;
    }

    // Six boxes of 80 x 20 pixels, in light blue outline.
    std::vector<std::vector<win::XY>> boxes;
    // Every recorded shape must be a light-blue rectangle on control 2. Corner points are kept in
    // drawing order so they can be matched box by box below.
    for (const auto& shape : page.record().shapes) {
        EXPECT_EQ(shape.kind, automation::DrawnShape::Kind::Rect);
        EXPECT_EQ(shape.control, 2);
        EXPECT_EQ(shape.rgb, rgb(0, 165, 255));
        boxes.push_back(shape.points);
    }
    std::vector<std::vector<win::XY>> expected;
    // Two rows by three columns: one label column plus the two data columns. Left edges fall at
    // 15, 95 and 175, the same x as the headers. For forecast_page (grid_y 60), row 2 column 3 is
    // (175, 80)–(255, 100), and "cell 2,3" sits 3 pixels inside it at (178, 83).
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t j = 0; j < 3; ++j) {
            const int32_t x = 15 + 80 * j, y = c.grid_y + 20 * r;
            expected.push_back({{x, y}, {x + 80, y + 20}});
        }
    // The boxes must come in row order, left to right, since they are compared by position in the
    // list.
    ASSERT_EQ(boxes.size(), expected.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_EQ(boxes[i].size(), 2u);
        EXPECT_EQ(boxes[i][0].x, expected[i][0].x) << i;
        EXPECT_EQ(boxes[i][0].y, expected[i][0].y) << i;
        EXPECT_EQ(boxes[i][1].x, expected[i][1].x) << i;
        EXPECT_EQ(boxes[i][1].y, expected[i][1].y) << i;
    }

    EXPECT_EQ(page.record().title, "Πίνακας αποτελεσμάτων");
    EXPECT_EQ(page.record().background_rgb, rgb(255, 255, 255));
    EXPECT_EQ(page.record().layout.rows, 20);
    EXPECT_EQ(page.record().layout.columns, 80);
    // The automatic answer has already closed the page by the time PRINTNNN returns, so the record
    // reports it shut.
    EXPECT_FALSE(page.record().open);
}

// The note line is drawn even when the table needs no continuation: an empty text fitted to the
// 100-character width that the continuation note also uses.
const std::string BLANK_NOTE = core::fit("", 100);

// The matrix kind has a second title line at y 28, which moves the note from 21 to 47. Headers,
// cells and prompt all move down 30 pixels: headers 40 to 70, grid 60 to 90, prompt 110 to 140.
// Its headers keep 13 characters where kind 1 keeps 11.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageAnatomy,
    testing::Values(
        AnatomyCase{"forecast_page",
                    1,
                    {{"title", 7, 3, "Εμφάνιση επιλεγμένων μεταβλητών.", TITLE_FONT, rgb(160, 0, 41)},
                     {"note", 15, 21, BLANK_NOTE, TITLE_FONT, rgb(255, 0, 0)},
                     {"date label", 265, 3, "Ημερομηνία : ", TITLE_FONT, rgb(0, 0, 100)},
                     {"label header", 15, 40, "Περίοδος  t", CELL_FONT, rgb(0, 140, 0)},
                     {"header 2", 95, 40, "Βαθμίδα πρώ", CELL_FONT, rgb(0, 0, 130)},
                     {"header 3", 175, 40, "Βαθμίδα δεύ", CELL_FONT, rgb(0, 0, 130)},
                     {"cell 1,1", 18, 63, cell_text("            1η"), CELL_FONT, rgb(0, 0, 0)},
                     {"cell 1,2", 98, 63, cell_text("   0.250000"), CELL_FONT, rgb(0, 0, 0)},
                     {"cell 2,3", 178, 83, cell_text("   2500.000"), CELL_FONT, rgb(0, 0, 0)},
                     {"prompt", 50, 110, PROMPT, CELL_FONT, rgb(255, 133, 0)}},
                    60},
        AnatomyCase{"matrix_page",
                    17,
                    {{"title 1", 7, 3, "EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", TITLE_FONT, rgb(0, 0, 255)},
                     {"title 2", 15, 28, "Η μήτρα Q για προβλέψεις με σταθερό συνολικό δυναμικό.", TITLE_FONT,
                      rgb(160, 0, 41)},
                     {"note", 15, 47, BLANK_NOTE, TITLE_FONT, rgb(255, 0, 0)},
                     {"date label", 265, 3, "Ημερομηνία : ", TITLE_FONT, rgb(0, 0, 100)},
                     {"label header", 15, 70, "Σειρά / Στήλη", CELL_FONT, rgb(0, 140, 0)},
                     {"header 2", 95, 70, "Βαθμίδα πρώτη", CELL_FONT, rgb(0, 0, 130)},
                     {"header 3", 175, 70, "Βαθμίδα δεύτε", CELL_FONT, rgb(0, 0, 130)},
                     {"cell 1,1", 18, 93, cell_text("            1η"), CELL_FONT, rgb(0, 0, 0)},
                     {"cell 1,2", 98, 93, cell_text("   0.250000"), CELL_FONT, rgb(0, 0, 0)},
                     {"cell 2,3", 178, 113, cell_text("   2500.000"), CELL_FONT, rgb(0, 0, 0)},
                     {"prompt", 50, 140, PROMPT, CELL_FONT, rgb(255, 133, 0)}},
                    90}),
    [](const auto& info) { return std::string(info.param.name); });

// One prompt check: kind, data columns and rows passed to PRINTNNN, and the pixel where the prompt
// must start.
struct PromptCase {
    const char* name;
    int32_t kind, ncols, nrows;
    int32_t x, y;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

using PromptPlace = display_test::ProgramTest<testing::TestWithParam<PromptCase>>;

TEST_P(PromptPlace, FollowsThePageSize) {
    const PromptCase& c = GetParam();
    // Only row numbers are set. Cell values play no part in where the prompt goes.
    for (int32_t r = 1; r <= c.nrows; ++r) state::ROW_NUMBERS(r) = r;
    display::PRINTNNN(c.ncols, c.nrows, c.kind, false, state::COL_LABELS);
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].text(c.x, c.y), PROMPT);
    // The whole prompt lies on the drawing surface.
    EXPECT_GE(pages[0].record().layout.height, c.y + 15);
}

// Case names count the label column, so "three_columns" passes ncols 2. The prompt x grows with
// the columns, from 5 for one data column to 385 for eleven. The y follows the rows and kind: 90
// for one forecast row, 120 for one matrix row, 500 for 20 rows, and 4070 for 200 forecast rows,
// which needs a surface at least 4085 high.
INSTANTIATE_TEST_SUITE_P(Pages, PromptPlace,
                         testing::Values(PromptCase{"one_cell_forecast", 1, 1, 1, 5, 90},
                                         PromptCase{"one_cell_matrix", 17, 1, 1, 5, 120},
                                         PromptCase{"three_columns", 17, 2, 1, 50, 120},
                                         PromptCase{"four_columns", 17, 3, 1, 90, 120},
                                         PromptCase{"five_columns", 17, 4, 1, 132, 120},
                                         PromptCase{"six_columns", 17, 5, 1, 175, 120},
                                         PromptCase{"seven_columns", 17, 6, 1, 218, 120},
                                         PromptCase{"eight_columns", 17, 7, 1, 258, 120},
                                         PromptCase{"nine_columns", 17, 8, 1, 298, 120},
                                         PromptCase{"ten_columns", 17, 9, 1, 310, 120},
                                         PromptCase{"eleven_columns", 17, 10, 1, 354, 120},
                                         PromptCase{"twelve_columns", 17, 11, 20, 385, 500},
                                         PromptCase{"forecast_of_200_rows", 1, 11, 200, 385, 4070}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mouse event code and key state handed to queue_mouse. The case names say which press each pair
// stands for.
struct ClickCase {
    const char* name;
    int32_t event, key_state;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

using PageClicks = display_test::ProgramTest<testing::TestWithParam<ClickCase>>;

// Only a left press without Shift or Ctrl closes the page: with nothing else to answer the wait,
// the page is still open when the program runs out of input.
TEST_P(PageClicks, OtherClicksLeaveThePageOpen) {
    const ClickCase& c = GetParam();
    state::ROW_NUMBERS(1) = 1;
    // With automatic answers off, only queued input can answer the page's wait for a click.
    automation::set_auto_answers(false);
    automation::queue_mouse(c.event, c.key_state, 40, 100);
    // The single queued press does not close the page, so the program runs out of input while
    // waiting and PRINTNNN ends by throwing ProgramEnded.
    EXPECT_THROW(display::PRINTNNN(1, 1, 17, false, state::COL_LABELS), automation::ProgramEnded);

    // Events are read in order. A page close counts only if it comes before the Starved event,
    // because a close that follows running out of input says nothing about the queued click.
    bool opened = false, closed_before_starving = false, starved = false;
    for (const auto& e : automation::events()) {
        if (e.kind == automation::Event::Kind::WindowOpened && e.unit == display::PAGE_UNIT) opened = true;
        if (e.kind == automation::Event::Kind::WindowClosed && e.unit == display::PAGE_UNIT && !starved)
            closed_before_starving = true;
        if (e.kind == automation::Event::Kind::Starved) starved = true;
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(starved);
    EXPECT_FALSE(closed_before_starving);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageClicks,
                         testing::Values(ClickCase{"right_button", 8, 2}, ClickCase{"shifted_left", 1, 1 | 4},
                                         ClickCase{"left_with_control", 1, 1 | 8},
                                         ClickCase{"both_buttons", 1, 1 | 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shifted press is passed over, and the plain one that follows answers the wait. PRINTNNN
// therefore returns normally, and the page window is still on record but closed.
TEST_F(TablePage, PlainLeftClickAfterAShiftedOneClosesThePage) {
    state::ROW_NUMBERS(1) = 1;
    automation::set_auto_answers(false);
    automation::queue_mouse(1, 1 | 4);
    automation::queue_mouse(1, 1);
    display::PRINTNNN(1, 1, 17, false, state::COL_LABELS);
    const auto page = automation::window(display::PAGE_UNIT);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->open);
}

// The frame takes an interior of 820 x 650 pixels with the first page and keeps it.
TEST_F(TablePage, FirstPageSizesTheFrame) {
    state::ROW_NUMBERS(1) = 1;
    display::PRINTNNN(1, 1, 17, false, state::COL_LABELS);
    const win::XY size = automation::frame_interior_size();
    EXPECT_EQ(size.x, 820);
    EXPECT_EQ(size.y, 650);
}

// With the locale pinned to C the date reads as that locale's long form.
TEST_F(TablePage, DateLineShowsTodayInTheLongForm) {
    // Builds the expected date text: weekday, day without padding, month name and year, fitted to
    // 50 characters as the page shows it.
    auto today = [] {
        const std::time_t now = std::time(nullptr);
        char buf[80];
        std::strftime(buf, sizeof buf, "%A, %-d %B %Y", std::localtime(&now));
        return core::fit(buf, 50);
    };
    // Pinning LC_TIME to "C" fixes the day and month names strftime writes, so the expected text
    // does not depend on the machine's locale.
    std::setlocale(LC_TIME, "C");
    // The date is taken both before and after the call, so the test still passes if the day
    // changes while the page is drawn.
    const std::string before = today();
    state::ROW_NUMBERS(1) = 1;
    display::PRINTNNN(1, 1, state::KIND_INITIAL_RATES, false, state::COL_LABELS);
    const std::string after = today();
    const auto pages = display_test::pages_shown();
    ASSERT_EQ(pages.size(), 1u);
    // 215 and 315 are the label and date positions the titles table gives for kind 22.
    EXPECT_EQ(pages[0].text(215, 3), "Ημερομηνία : ");
    const auto date = pages[0].text_at(315, 3);
    ASSERT_TRUE(date);
    EXPECT_TRUE(date->text == before || date->text == after) << date->text;
    EXPECT_EQ(date->font, TITLE_FONT);
    EXPECT_EQ(date->rgb, rgb(0, 0, 100));
}

// A page of initial rates as the planner sees it, kept as a picture in the build tree.
TEST_F(TablePage, PictureOfAnInitialRatesPage) {
    // Builds 7 rows by 8 columns. Stage rows hold 0.72 on the diagonal, 0.18 just right of it, 0.1
    // under w* and 1.0 in the last column; for row 2 that is 0.72 at column 2, 0.18 at column 3,
    // 0.1 at column 7 and 1.0 at column 8.
    const int32_t stages = 6;
    for (int32_t r = 1; r <= stages + 1; ++r) {
        state::ROW_NUMBERS(r) = r;
        state::ROW_LABELS(r) = r <= stages ? "    x_ " + std::to_string(r) : std::string("   Σύνολο");
        for (int32_t c = 1; c <= stages + 2; ++c) {
            const bool total_row = r > stages;
            const bool diagonal = r == c, next = c == r + 1;
            float v = diagonal ? 0.72f : next ? 0.18f : 0.0f;
            if (c == stages + 1) v = 0.1f;  // w*
            if (c == stages + 2) v = total_row ? state::BLANK_CELL : 1.0f;
            // This check comes last so the total row overrides the values set above: 125·c in
            // columns 1 to 7 (875 under w*) and BLANK_CELL in the last column.
            if (total_row && c <= stages + 1) v = 125.0f * static_cast<float>(c);
            state::TABLE(r, c) = v;
        }
    }
    for (int32_t c = 1; c <= stages; ++c) state::COL_LABELS(c) = "    x_ " + std::to_string(c);
    state::COL_LABELS(stages + 1) = "    w*";
    state::COL_LABELS(stages + 2) = "   Σύνολο";
    // Eight data columns and seven rows: six stages plus the total.
    display::PRINTNNN(stages + 2, stages + 1, state::KIND_INITIAL_RATES, false, state::COL_LABELS);

    // The directory comes from the build and is created if absent, so the picture lands in the
    // build tree on a fresh checkout.
    const std::filesystem::path dir = DROVENA_ARTEFACT_DIR;
    std::filesystem::create_directories(dir);
    const std::filesystem::path png = dir / "table_page_initial_rates.png";
    ASSERT_TRUE(automation::save_png(display::PAGE_UNIT, png.string()));
    // A file over 1000 bytes rules out an empty or near-empty picture.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    // The white page and a light-blue grid line.
    EXPECT_EQ(automation::pixel(display::PAGE_UNIT, 700, 280), rgb(255, 255, 255));
    EXPECT_EQ(automation::pixel(display::PAGE_UNIT, 55, 90), rgb(0, 165, 255));
}

}  // namespace

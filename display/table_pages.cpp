/*
 * Draws one page of a result table in its own window and waits for a left click before closing it.
 * DRAW_SHELLS2 and DRAW_SHELLS3 differ only in the Layout they pass to draw_shells. draw_shells
 * fills the file-scope Page with cell and header texts, opens a window sized to the page, and
 * draws the titles, the note, the date, the headers, the boxed cells and the click prompt.
 * print_indec and print_box read that same Page, so PRINTINDEC2/3 and PRINTBOX2/3 draw whatever
 * the last draw_shells left in it.
 */
#include "display/table_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "display/cell_text.h"
#include "display/table_kinds.h"
#include "platform/core/vector_unit.h"
#include "platform/core/window_ops.h"

namespace display {

namespace {

// Red goes in the low byte, green in the second and blue in the third; rgb(0, 0, 255) = 255 *
// 65536 = 16711680.
constexpr int32_t rgb(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }

constexpr int32_t TITLE_RGB = rgb(160, 0, 41);
constexpr int32_t TITLE1_SHELLS3_RGB = rgb(0, 0, 255);
constexpr int32_t NOTE_RGB = rgb(255, 0, 0);
constexpr int32_t DATE_RGB = rgb(0, 0, 100);
constexpr int32_t LABEL_HEADER_RGB = rgb(0, 140, 0);
constexpr int32_t DATA_HEADER_RGB = rgb(0, 0, 130);
constexpr int32_t BOX_RGB = rgb(0, 165, 255);
constexpr int32_t CELL_TEXT_RGB = rgb(0, 0, 0);
constexpr int32_t PROMPT_RGB = rgb(255, 133, 0);
// Given to SET_BACKGROUND_COLOUR as is, not packed like the values above.
constexpr int32_t WHITE = 15;

constexpr std::string_view TITLE_FONT = "t'Times New Roman Greek'h18w7b";
constexpr std::string_view CELL_FONT = "t'Arial Greek'h15b";
constexpr std::string_view WIDE_CELL_FONT = "t'Arial Greek'h17b";

constexpr std::string_view WINDOW_TITLE = "Πίνακας αποτελεσμάτων";
constexpr std::string_view DATE_LABEL = "Ημερομηνία : ";
constexpr std::string_view PROMPT = "(Πάτησε το πλήκτρο του ποντικιού)";
constexpr std::string_view SUM_LABEL = "     Αθροισμα :               ";
constexpr std::string_view VALUE_LABEL_14 = "   Τιμή:";
constexpr std::string_view VALUE_LABEL_21 = "   Tιμές :";

constexpr int HEADER_LENGTH = 50;
constexpr int WIDE_HEADER_CHARS = 30;
constexpr int DATE_LENGTH = 50;
constexpr int32_t CELL_WIDTH = 80;
constexpr int32_t CELL_HEIGHT = 20;
constexpr int32_t GRID_X = 15;
constexpr int32_t CELL_TEXT_OFFSET = 3;
constexpr int16_t FRAME_WIDTH = 820;
constexpr int16_t FRAME_HEIGHT = 650;
// Page reserves this many cell strings: every table row times every page column.
constexpr int MAX_CELLS = state::MAX_TABLE_ROWS * state::PAGE_COLUMNS;

// Where the two page routines put things.
struct Layout {
    PageFamily family;
    int32_t title1_rgb;
    int32_t note_y;
    int32_t header_y;
    int32_t grid_y;
    int32_t prompt_below_rows;  // prompt y = 20 * rows + this
};
// Shells2 pages never draw a second title line, so their note, headers, grid and prompt all sit
// higher than those of Shells3.
constexpr Layout SHELLS2_LAYOUT{PageFamily::Shells2, TITLE_RGB, 21, 40, 60, 70};
constexpr Layout SHELLS3_LAYOUT{PageFamily::Shells3, TITLE1_SHELLS3_RGB, 47, 70, 90, 100};
constexpr int32_t TITLE1_X = 7, TITLE1_Y = 3, TITLE2_X = 15, TITLE2_Y = 28, NOTE_X = 15, DATE_Y = 3;

// Prompt x by the page's column count (2..12).
constexpr std::array<int32_t, 13> PROMPT_X = {0, 0, 5, 50, 90, 132, 175, 218, 258, 298, 310, 354, 385};

// Text rows of the page window by its row count, as (up to rows, text rows).
constexpr std::array<std::array<int32_t, 2>, 13> TEXT_ROWS = {{{8, 20},
                                                               {15, 35},
                                                               {25, 40},
                                                               {35, 55},
                                                               {45, 70},
                                                               {65, 90},
                                                               {85, 115},
                                                               {100, 135},
                                                               {120, 165},
                                                               {140, 183},
                                                               {160, 208},
                                                               {180, 232},
                                                               {200, 257}}};

// Returns the first bracket whose bound is at or above page_rows. For example, 30 rows pass 8, 15
// and 25 and stop at 35, giving 55 text rows. More than 200 rows take the last bracket.
int16_t text_rows(int32_t page_rows) {
    for (const auto& [up_to, text] : TEXT_ROWS)
        if (page_rows <= up_to) return static_cast<int16_t>(text);
    return static_cast<int16_t>(TEXT_ROWS.back()[1]);
}

// Width in text columns by column count; more than 10 columns gives -1, which is passed on to
// SET_WINDOW_LAYOUT unchanged.
int16_t text_columns(int32_t page_cols) {
    if (page_cols <= 5) return 80;
    if (page_cols <= 8) return 95;
    if (page_cols <= 10) return 105;
    return -1;
}

// The page being drawn: its size and its cell and header texts.
struct Page {
    int32_t rows = 0;
    int32_t cols = 0;
    std::array<std::string, MAX_CELLS> cells;
    std::array<std::string, state::PAGE_COLUMNS> headers;

    // Row-major with the current cols, so cols must be set before any cell is addressed. With 4
    // columns, cell(2, 1) is index (2 - 1) * 4 + 0 = 4.
    std::string& cell(int32_t r, int32_t j) { return cells[static_cast<std::size_t>((r - 1) * cols + (j - 1))]; }
};
// One page reused by every call; its strings keep their memory from page to page.
Page page;

// A cell's text into the page's cell, in the memory the cell already has.
void put(std::string& cell, std::string_view text) { cell.assign(text.data(), text.size()); }

// First the default fill: column 1 gets the row number from buffer(r, 1), the other columns get
// formatted values. The per-kind cases then overwrite parts of it.
void fill_cells(const Layout& layout, const PageBuffer& buffer, bool lflag, int32_t kind, RowNames row_names) {
    const bool suffix = ordinal_suffix(kind, lflag);
    for (int32_t r = 1; r <= page.rows; ++r) {
        put(page.cell(r, 1), ordinal_cell(row_number_of(buffer(r, 1)), suffix, layout.family));
        for (int32_t j = 2; j <= page.cols; ++j) put(page.cell(r, j), value_cell(buffer(r, j), kind));
    }

    const std::string blank = core::fit("", CELL_LENGTH);
    switch (kind) {
    case 2:
    case 3:
        for (int32_t r = 1; r <= page.rows; ++r)
            put(page.cell(r, 2), ordinal_cell(row_number_of(buffer(r, 2)), true, layout.family));
        if (kind == 3) {
            // Kind 3 ends with a totals block. Column 1 of its last two rows is blanked, column 2
            // of the row before last is blanked, and column 2 of the last row gets the sum label.
            // max(1, ...) keeps a one-row page from addressing row 0.
            for (int32_t r = std::max(1, page.rows - 1); r <= page.rows; ++r) put(page.cell(r, 1), blank);
            if (page.rows >= 2) put(page.cell(page.rows - 1, 2), blank);
            put(page.cell(page.rows, 2), core::fit(SUM_LABEL, CELL_LENGTH));
        }
        break;
    case 11:
    case 15:
        // Their row names come from an analysis this program does not run.
        for (int32_t r = 1; r <= page.rows; ++r) put(page.cell(r, 1), blank);
        break;
    case 14:
        put(page.cell(1, 1), core::fit(VALUE_LABEL_14, CELL_LENGTH));
        break;
    case 21:
        put(page.cell(1, 1), core::fit(VALUE_LABEL_21, CELL_LENGTH));
        break;
    case 20:
    case 22:
        for (int32_t r = 1; r <= page.rows; ++r) {
            const auto i = static_cast<std::size_t>(r - 1);
            // Rows beyond the names supplied stay blank.
            put(page.cell(r, 1), i < row_names.size() ? core::fit(row_names[i].str(), CELL_LENGTH) : blank);
        }
        break;
    default:
        break;
    }
}

// cell_index is the box's zero-based position on the grid, and cell_number is the one-based cell
// whose text goes in it. With 4 columns, index 5 is row 1, column 1, at x = 15 + 80 = 95 and y =
// grid_y + 20.
void print_box(const Layout& layout, int16_t cell_index, int16_t cell_number, bool wide_headers) {
    if (page.cols <= 0 || cell_index < 0) return;
    const int32_t row = cell_index / page.cols;
    const int32_t column = cell_index % page.cols;
    const int32_t x = GRID_X + CELL_WIDTH * column;
    const int32_t y = layout.grid_y + CELL_HEIGHT * row;
    win::CHOOSE_FONT(wide_headers ? WIDE_CELL_FONT : CELL_FONT);
    win::SET_DRAW_COLOUR_RGB(BOX_RGB);
    win::DRAW_RECT_PIXELS(win::SHAPE_OUTLINE, x, y, x + CELL_WIDTH, y + CELL_HEIGHT);
    // The outline is drawn even when cell_number is out of range; only the text is skipped.
    if (cell_number <= 0 || cell_number > page.rows * page.cols) return;
    win::MOVE_PEN(x + CELL_TEXT_OFFSET, y + CELL_TEXT_OFFSET);
    win::SET_DRAW_COLOUR_RGB(CELL_TEXT_RGB);
    win::DRAW_TEXT(page.cells[static_cast<std::size_t>(cell_number - 1)]);
}

void print_indec(const Layout& layout, bool wide_headers, int32_t kind) {
    // Only the date positions and the header width are read here, and these do not depend on the
    // bottom-right value.
    const KindTexts texts = kind_texts(kind, 0.0f);
    win::CHOOSE_FONT(TITLE_FONT);
    win::SET_DRAW_COLOUR_RGB(DATE_RGB);
    win::MOVE_PEN(texts.date_label_x, DATE_Y);
    win::DRAW_TEXT(DATE_LABEL);
    std::string date;
    win::CURRENT_DATE_LONG(date);
    win::MOVE_PEN(texts.date_x, DATE_Y);
    win::DRAW_TEXT(core::fit(date, DATE_LENGTH));

    win::CHOOSE_FONT(CELL_FONT);
    // Wide headers show 30 characters whatever the kind.
    const int header_chars = wide_headers ? WIDE_HEADER_CHARS : texts.header_chars;
    for (int32_t j = 1; j <= page.cols; ++j) {
        win::SET_DRAW_COLOUR_RGB(j == 1 ? LABEL_HEADER_RGB : DATA_HEADER_RGB);
        win::MOVE_PEN(GRID_X + CELL_WIDTH * (j - 1), layout.header_y);
        win::DRAW_TEXT(core::first_chars(page.headers[static_cast<std::size_t>(j - 1)], header_chars));
    }

    const int32_t cells = page.rows * page.cols;
    // Cells are numbered row by row, and each box's index is its number minus one.
    for (int32_t n = 1; n <= cells; ++n)
        print_box(layout, static_cast<int16_t>(n - 1), static_cast<int16_t>(n), wide_headers);
}

void open_page_window(int32_t page_rows, int32_t page_cols) {
    win::SET_WINDOW_PLACEMENT(win::FRAME_TARGET, {4, 0, 0, FRAME_HEIGHT, FRAME_WIDTH});
    win::OPEN_WINDOW_UNIT(PAGE_UNIT, WINDOW_TITLE);
    win::WINDOW_LAYOUT window_layout;
    window_layout.columns = text_columns(page_cols);
    window_layout.rows = text_rows(page_rows);
    // A second attempt follows a failed first one; the result of the second is not checked.
    if (!win::SET_WINDOW_LAYOUT(window_layout)) win::SET_WINDOW_LAYOUT(window_layout);
    win::SET_BACKGROUND_COLOUR(WHITE);
    win::CLEAR_WINDOW(0);
}

// Repeats until the reported key state equals KEY_LEFT alone.
void await_left_click() {
    int32_t key_state = 0, x = 0, y = 0;
    do {
        win::AWAIT_MOUSE_EVENT(win::MOUSE_LEFT_DOWN, key_state, x, y);
    } while (key_state != win::KEY_LEFT);
}

void draw_shells(const Layout& layout, int32_t page_rows, int32_t page_cols, const PageHeaders& headers,
                 const PageBuffer& buffer, const ContinuationNote& note, bool wide_headers, bool lflag,
                 int32_t kind, RowNames row_names) {
    // Out-of-range sizes or kinds return with no window opened and nothing drawn.
    if (page_rows < 1 || page_rows > state::MAX_TABLE_ROWS || page_cols < 2 || page_cols > state::PAGE_COLUMNS ||
        !valid_kind(kind))
        return;
    // A page formats and lays out some thousand numbers and texts; the window layer may have left
    // the vector registers dirty since the last page (the user's click came through its event loop).
    core::clean_vector_state();
    // rows and cols are set before fill_cells because Page::cell indexes with cols.
    page.rows = page_rows;
    page.cols = page_cols;
    fill_cells(layout, buffer, lflag, kind, row_names);
    for (int32_t j = 1; j <= page_cols; ++j)
        core::fit_into(page.headers[static_cast<std::size_t>(j - 1)], headers(j).str(), HEADER_LENGTH);

    open_page_window(page_rows, page_cols);

    // The bottom-right value of the buffer becomes kind 23's first title.
    const KindTexts texts = kind_texts(kind, buffer(page_rows, page_cols));
    win::LOAD_FONT_LIST();
    win::CHOOSE_FONT(TITLE_FONT);
    win::SET_DRAW_COLOUR_RGB(layout.title1_rgb);
    win::MOVE_PEN(TITLE1_X, TITLE1_Y);
    win::DRAW_TEXT(texts.title1);
    // Shells2 pages skip the second title even when the kind has one.
    if (layout.family == PageFamily::Shells3 && texts.title2) {
        win::SET_DRAW_COLOUR_RGB(TITLE_RGB);
        win::MOVE_PEN(TITLE2_X, TITLE2_Y);
        win::DRAW_TEXT(*texts.title2);
    }
    win::SET_DRAW_COLOUR_RGB(NOTE_RGB);
    win::MOVE_PEN(NOTE_X, layout.note_y);
    win::DRAW_TEXT(note.str());

    print_indec(layout, wide_headers, kind);

    // y is 20 pixels per row plus the layout offset; a 10-row Shells3 page puts the prompt at 20 *
    // 10 + 100 = 300.
    win::MOVE_PEN(PROMPT_X[static_cast<std::size_t>(page_cols)], CELL_HEIGHT * page_rows + layout.prompt_below_rows);
    win::SET_DRAW_COLOUR_RGB(PROMPT_RGB);
    win::DRAW_TEXT(PROMPT);

    // Blocks here; the page window closes only after the click.
    await_left_click();
    win::CLOSE_WINDOW_UNIT(PAGE_UNIT);
}

}  // namespace

void DRAW_SHELLS2(int32_t PAGE_ROWS, int32_t PAGE_COLS, const PageHeaders& PAGE_HEADERS, const PageBuffer& BUFFER,
                  const ContinuationNote& CONTINUATION_NOTE, bool WIDE_HEADERS, bool LFLAG, int32_t KIND,
                  RowNames ROW_NAMES) {
    draw_shells(SHELLS2_LAYOUT, PAGE_ROWS, PAGE_COLS, PAGE_HEADERS, BUFFER, CONTINUATION_NOTE, WIDE_HEADERS, LFLAG,
                KIND, ROW_NAMES);
}

void DRAW_SHELLS3(int32_t PAGE_ROWS, int32_t PAGE_COLS, const PageHeaders& PAGE_HEADERS, const PageBuffer& BUFFER,
                  const ContinuationNote& CONTINUATION_NOTE, bool WIDE_HEADERS, bool LFLAG, int32_t KIND,
                  RowNames ROW_NAMES) {
    draw_shells(SHELLS3_LAYOUT, PAGE_ROWS, PAGE_COLS, PAGE_HEADERS, BUFFER, CONTINUATION_NOTE, WIDE_HEADERS, LFLAG,
                KIND, ROW_NAMES);
}

// Both draw from the page state left by the last draw_shells call.
void PRINTINDEC2(bool WIDE_HEADERS, int32_t KIND) { print_indec(SHELLS2_LAYOUT, WIDE_HEADERS, KIND); }
void PRINTINDEC3(bool WIDE_HEADERS, int32_t KIND) { print_indec(SHELLS3_LAYOUT, WIDE_HEADERS, KIND); }

void PRINTBOX2(int16_t CELL_INDEX, int16_t CELL_NUMBER, bool WIDE_HEADERS) {
    print_box(SHELLS2_LAYOUT, CELL_INDEX, CELL_NUMBER, WIDE_HEADERS);
}
void PRINTBOX3(int16_t CELL_INDEX, int16_t CELL_NUMBER, bool WIDE_HEADERS) {
    print_box(SHELLS3_LAYOUT, CELL_INDEX, CELL_NUMBER, WIDE_HEADERS);
}

}  // namespace display

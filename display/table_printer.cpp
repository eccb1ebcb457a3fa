#include "display/table_printer.h"

#include <algorithm>

#include "display/table_kinds.h"
#include "display/table_pages.h"
#include "state/chart_request.h"
#include "state/flags.h"

namespace display {

namespace {

constexpr int32_t BLOCK_COLUMNS = state::PAGE_COLUMNS - 1;  // data columns on a page

// The request as it was at the call.
struct Request {
    core::Matrix<float, state::MAX_TABLE_ROWS, state::MAX_TABLE_COLS> table;
    core::Vector<int32_t, state::MAX_TABLE_ROWS> row_numbers;
    core::Vector<state::Label, state::MAX_TABLE_ROWS> row_labels;
    state::ColumnNames names;
};
Request request;

// Rows per page: kinds 2 and 3 keep the previous call's value when the information window is
// between 601 and 760 pixels high; before any call that is the value of a low window.
int32_t rows_per_page_kept = 22;
// Entry 1, the label-column header, is kept by kinds 2 and 3.
PageHeaders PAGE_HEADERS;
ContinuationNote CONTINUATION_NOTE;
void show_page(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col, int32_t kind, bool lflag) {
    auto& buffer = state::PLOT_SERIES;
    for (int32_t r = first_row; r <= last_row; ++r) {
        const int32_t k = r - first_row + 1;
        buffer(k, 1) = static_cast<float>(request.row_numbers(r));
        for (int32_t c = first_col; c <= last_col; ++c) buffer(k, c - first_col + 2) = request.table(r, c);
    }
    const int32_t page_rows = last_row - first_row + 1;
    const int32_t page_cols = last_col - first_col + 2;
    const RowNames names(&request.row_labels(first_row), static_cast<std::size_t>(page_rows));
    if (drawn_by_shells2(kind))
        DRAW_SHELLS2(page_rows, page_cols, PAGE_HEADERS, buffer, CONTINUATION_NOTE, false, lflag, kind, names);
    else
        DRAW_SHELLS3(page_rows, page_cols, PAGE_HEADERS, buffer, CONTINUATION_NOTE, false, lflag, kind, names);
}

}  // namespace

void PRINTNNN(int32_t NCOLS, int32_t NROWS, int32_t KIND, bool LFLAG, const state::ColumnNames& NAMES) {
    if (!valid_kind(KIND) || NCOLS < 1 || NROWS < 1) return;
    const int32_t ncols = std::min(NCOLS, state::MAX_TABLE_COLS);
    const int32_t nrows = std::min(NROWS, state::MAX_TABLE_ROWS);
    request.table = state::TABLE;
    request.row_numbers = state::ROW_NUMBERS;
    request.row_labels = state::ROW_LABELS;
    request.names = NAMES;

    const int32_t rows = rows_per_page(KIND, nrows, state::INFO_YPIXELS, rows_per_page_kept);
    rows_per_page_kept = rows;
    if (const auto header = label_header(KIND, LFLAG)) PAGE_HEADERS(1) = *header;

    for (int32_t first_col = 1; first_col <= ncols; first_col += BLOCK_COLUMNS) {
        const int32_t last_col = std::min(first_col + BLOCK_COLUMNS - 1, ncols);
        for (int32_t c = first_col; c <= last_col; ++c) PAGE_HEADERS(c - first_col + 2) = request.names(c);
        for (int32_t first_row = 1; first_row <= nrows; first_row += rows) {
            const int32_t last_row = std::min(first_row + rows - 1, nrows);
            // The note marks the second and later row pages of a block.
            CONTINUATION_NOTE = first_row > 1 ? continuation_note(KIND) : std::string();
            show_page(first_row, last_row, first_col, last_col, KIND, LFLAG);
        }
    }
}

}  // namespace display

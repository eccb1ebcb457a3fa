/*
 * Finds, for a cell of a result table, the page it was drawn on and its row and column there. The
 * constructor gets rows per page from the table's kind and row count, and from that the row pages
 * in each block of 11 data columns. Pages run block after block, each block's row pages in order,
 * from index first. The accessors go through page() and page_row(), and the static helpers give
 * the texts the display code draws for given values.
 */
#include "tests/model/shown_table.h"

#include <stdexcept>
#include <utility>

#include "display/cell_text.h"
#include "display/table_kinds.h"
#include "platform/core/fixed_text.h"

namespace model_test {

namespace {

constexpr int32_t BLOCK = 11;

display::PageFamily family(int32_t kind) {
    return display::drawn_by_shells2(kind) ? display::PageFamily::Shells2 : display::PageFamily::Shells3;
}

}  // namespace

ShownTable::ShownTable(std::vector<display_test::PageView> pages, std::size_t first, int32_t kind, int32_t ncols,
                       int32_t nrows)
    : pages_(std::move(pages)), first_(first), kind_(kind), ncols_(ncols), nrows_(nrows) {
    rows_per_page_ = display::rows_per_page(kind, nrows, 0, 0);
    pages_per_block_ = (nrows + rows_per_page_ - 1) / rows_per_page_;
    const int32_t blocks = (ncols + BLOCK - 1) / BLOCK;
    // With 25 rows and, say, 20 rows per page, a block takes 2 pages; 15 columns make 2 blocks, so
    // end_ is first_ + 4.
    end_ = first_ + static_cast<std::size_t>(blocks * pages_per_block_);
    if (end_ > pages_.size()) throw std::runtime_error("the table has fewer pages than its size needs");
}

const display_test::PageView& ShownTable::page(int32_t r, int32_t c) const {
    if (r < 1 || r > nrows_ || c < 1 || c > ncols_) throw std::out_of_range("no such cell");
    const int32_t block = (c - 1) / BLOCK;
    const int32_t row_page = (r - 1) / rows_per_page_;
    return pages_[first_ + static_cast<std::size_t>(block * pages_per_block_ + row_page)];
}

// Page column 1 holds the row labels, so data column c sits at (c - 1) % 11 + 2; column 12 is page
// column 2 of the second block.
std::string ShownTable::cell(int32_t r, int32_t c) const { return page(r, c).cell(page_row(r), (c - 1) % BLOCK + 2); }
std::string ShownTable::row_label(int32_t r) const { return page(r, 1).cell(page_row(r), 1); }
std::string ShownTable::header(int32_t c) const { return page(1, c).header((c - 1) % BLOCK + 2); }

std::string ShownTable::title(int line) const {
    const auto& p = pages_[first_];
    return line == 1 ? p.text(7, 3) : p.text(15, 28);
}

std::string ShownTable::value(float v, int32_t kind) { return display::value_cell(v, kind); }

std::string ShownTable::label(int32_t row_number, int32_t kind) {
    return display::ordinal_cell(row_number, display::ordinal_suffix(kind, false), family(kind));
}

std::string ShownTable::header_text(const std::string& name, int32_t kind) {
    return core::first_chars(core::fit(name, 50), display::kind_texts(kind, 0.0f).header_chars);
}

}  // namespace model_test

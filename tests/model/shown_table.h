#pragma once
// One result table put back together from the pages it was shown on: the pages of one PRINTNNN
// call, in blocks of 11 data columns, each block cut into row pages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/display/page_view.h"

namespace model_test {

class ShownTable {
public:
    // The table of `kind` with `ncols` columns and `nrows` rows whose first page is pages[first].
    ShownTable(std::vector<display_test::PageView> pages, std::size_t first, int32_t kind, int32_t ncols, int32_t nrows);

    std::string cell(int32_t r, int32_t c) const;  // data column c, from 1
    std::string row_label(int32_t r) const;
    std::string header(int32_t c) const;           // as drawn: the first characters of the header
    std::string title(int line) const;              // title line 1 or 2 of the first page
    std::size_t end() const { return end_; }        // the index of the page after the table

    // The texts the table shows for these values of the request.
    static std::string value(float v, int32_t kind);
    static std::string label(int32_t row_number, int32_t kind);
    static std::string header_text(const std::string& name, int32_t kind);

private:
    const display_test::PageView& page(int32_t r, int32_t c) const;
    int32_t page_row(int32_t r) const { return (r - 1) % rows_per_page_ + 1; }

    std::vector<display_test::PageView> pages_;
    std::size_t first_, end_;
    int32_t kind_, ncols_, nrows_, rows_per_page_, pages_per_block_;
};

}  // namespace model_test

/*
 * Reads table pages back from the automation transcript, and starts the program once per process
 * and resets the shared request state between cases. Each PageView picks its layout once, at
 * construction, and every position is derived from it; each lookup scans the window's drawn texts,
 * skipping any drawn before the last clear.
 */
#include "page_view.h"

#include <cstdlib>

#include "display/table_pages.h"
#include "platform/core/fixed_text.h"
#include "state/chart_request.h"
#include "state/flags.h"
#include "state/table_request.h"
#include "tests/support/program.h"

namespace display_test {

void start_program() {
    // Later calls return at once, so the environment and program start happen only once.
    static bool started = false;
    if (started) return;
    started = true;
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
    support::start_program();
}

void reset_case() {
    automation::reset();
    automation::set_auto_answers(true);
    state::reset_table_request();
    state::reset_chart_request();
    state::reset_flags();
}

PageView::PageView(automation::WindowRecord record) : record_(std::move(record)) {
    // A text at (15, 40) selects the layout that moves header, grid and note higher.
    shells2_ = text_at(15, 40).has_value();
}

std::optional<automation::DrawnText> PageView::text_at(int32_t x, int32_t y) const {
    std::optional<automation::DrawnText> found;
    for (const auto& t : record_.texts)
        if (t.x == x && t.y == y && t.generation == record_.clears) found = t;
    return found;
}

std::string PageView::text(int32_t x, int32_t y) const {
    const auto t = text_at(x, y);
    return t ? t->text : "<none>";
}

std::string PageView::cell(int32_t r, int32_t j) const {
    // Columns are 80 pixels apart and rows 20, inset by 3. With grid_y() of 90, cell(2, 3) is read
    // at (178, 113).
    return text(15 + 80 * (j - 1) + 3, grid_y() + 20 * (r - 1) + 3);
}

std::string PageView::header(int32_t j) const { return text(15 + 80 * (j - 1), header_y()); }

std::string PageView::note() const { return text(15, note_y()); }

int32_t PageView::rows() const {
    int32_t r = 0;
    while (text_at(18, grid_y() + 20 * r + 3)) ++r;
    return r;
}

int32_t PageView::cols() const {
    int32_t j = 0;
    while (text_at(15 + 80 * j, header_y())) ++j;
    return j;
}

std::vector<PageView> pages_shown() {
    std::vector<PageView> pages;
    for (auto& w : automation::windows())
        if (w.unit == display::PAGE_UNIT) pages.emplace_back(w);
    return pages;
}

std::string cell_text(const std::string& text) { return core::fit(text, 30); }

}  // namespace display_test

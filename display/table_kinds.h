#pragma once
// The KIND codes of the result tables: which page routine draws a kind, its label-column header,
// rows per page, continuation note, titles, date position, header width and row-number suffix.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace display {

constexpr int32_t FIRST_KIND = 1;
constexpr int32_t LAST_KIND = 24;

constexpr bool valid_kind(int32_t kind) { return kind >= FIRST_KIND && kind <= LAST_KIND; }

// Kinds 1 to 3 are drawn by DRAW_SHELLS2, the others by DRAW_SHELLS3.
constexpr bool drawn_by_shells2(int32_t kind) { return kind < 4; }

// The label-column header (20 characters); kinds 2 and 3 set none and keep the previous one.
std::optional<std::string> label_header(int32_t kind, bool lflag);

// Rows per page R of one call. `previous` is R of the previous call, which kinds 2 and 3 keep when
// the information window's surface is between 601 and 760 pixels high.
int32_t rows_per_page(int32_t kind, int32_t nrows, int32_t info_ypixels, int32_t previous);

// The note on the second and later row pages of a block (100 characters); blank for kinds 2 and 3.
std::string continuation_note(int32_t kind);

// Whether the row numbers of the label column carry the ordinal "η".
bool ordinal_suffix(int32_t kind, bool lflag);

struct KindTexts {
    std::string title1;
    std::optional<std::string> title2;  // none: nothing drawn on the second title line
    int32_t date_label_x = 265;
    int32_t date_x = 364;
    int header_chars = 13;  // characters of each column header that are drawn
};

// The texts of a page of the kind; `bottom_right` is the page's bottom-right value, which kind 23
// shows as its first title.
KindTexts kind_texts(int32_t kind, float bottom_right);

}  // namespace display

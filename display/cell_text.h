#pragma once
// The texts of the cells of a table page: row numbers as ordinals in the label column, values by the
// number rules, and the markers of empty and missing cells.

#include <cstdint>
#include <string>

namespace display {

constexpr int CELL_LENGTH = 30;  // characters of every cell text

// The two page layouts word the long-run row differently.
enum class PageFamily { Shells2, Shells3 };

// A row number held in the page buffer as single precision, back as an integer: truncated toward
// zero, saturated to the 32-bit range (0 for not-a-number).
int32_t row_number_of(float value);

// The label cell of a row number: the free-form integer after a blank, then "η" when `suffix`;
// LIMIT_ROW reads "{ > }".
std::string ordinal_cell(int32_t n, bool suffix, PageFamily family);

// The cell of a value of a table of the given KIND: fixed point with 6 decimals for |v| <= 1, else
// the free form, or the 13-character general form when the free form is longer than 13 characters;
// not-a-number and infinities in their free form; then the markers of the kind ("?" for NO_VALUE in
// kind 1, "--" for BLANK_CELL in kinds 20 to 22, an empty cell for 12345678 in kind 3).
std::string value_cell(float v, int32_t kind);

}  // namespace display

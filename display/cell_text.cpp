/*
 * Builds the fixed-width text of each table cell. Non-finite values keep their free form, small
 * values get six decimals, long free forms fall back to the general form, and the markers of
 * missing, blank and residual-gap values replace the number text last.
 */
#include "display/cell_text.h"

#include <cmath>
#include <limits>

#include "platform/core/fixed_text.h"
#include "platform/core/formats.h"
#include "state/table_request.h"

namespace display {

namespace {

constexpr std::string_view ORDINAL = "η";
constexpr std::string_view LIMIT_SHELLS2 = "         { > }                ";
constexpr std::string_view LIMIT_SHELLS3 = "        { > }      ";
constexpr std::string_view MISSING_VALUE = "          ?       ";
constexpr std::string_view EMPTY_CELL = "          --       ";
constexpr float RESIDUAL_GAP = 12345678.0f;  // the rows of kind 3 that hold no residual
constexpr int GENERAL_FORM_LENGTH = 13;

std::string formatted(std::string_view format, float v) {
    std::string text;
    core::FORMAT_TO_TEXT(text, CELL_LENGTH, format, {v});
    return text;
}

// The isfinite test comes first, so not-a-number and infinities never reach the fixed or general
// formats.
std::string number_text(float v) {
    if (!std::isfinite(v)) return core::free_form(v);
    if (std::fabs(v) <= 1.0f) return formatted("(F11.6)", v);
    std::string text = core::free_form(v);
    if (core::name_length(text) > GENERAL_FORM_LENGTH) text = formatted("(G13.5)", v);
    return text;
}

}  // namespace

// Not-a-number is caught first because it fails both range tests. 2^31 is exact in single
// precision. Values beyond either bound saturate, since casting them to int32_t would be
// undefined. Inside the range the cast truncates, so -2.7 gives -2.
int32_t row_number_of(float value) {
    if (std::isnan(value)) return 0;
    constexpr float two_to_31 = 2147483648.0f;
    if (value <= -two_to_31) return std::numeric_limits<int32_t>::min();
    if (value >= two_to_31) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

std::string ordinal_cell(int32_t n, bool suffix, PageFamily family) {
    // The long-run row is matched before any number is written, so it never shows as an integer.
    if (n == state::LIMIT_ROW) return core::fit(family == PageFamily::Shells2 ? LIMIT_SHELLS2 : LIMIT_SHELLS3, CELL_LENGTH);
    std::string text = " ";
    text += core::free_form(n);  // appended: g++ 12 at -O3 warns falsely about " " + text
    if (suffix) text += ORDINAL;
    return core::fit(text, CELL_LENGTH);
}

std::string value_cell(float v, int32_t kind) {
    std::string text = number_text(v);
    // The markers are tested after the number text and replace it. Their comparisons are exact
    // equalities, so a value merely near NO_VALUE, BLANK_CELL or RESIDUAL_GAP still prints as a
    // number.
    if (kind == state::KIND_FORECAST && v == state::NO_VALUE) text = MISSING_VALUE;
    if (kind >= 20 && kind <= 22 && v == state::BLANK_CELL) text = EMPTY_CELL;
    if (kind == 3 && v == RESIDUAL_GAP) text.clear();
    return core::fit(text, CELL_LENGTH);
}

}  // namespace display

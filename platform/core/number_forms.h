#pragma once
// The edit descriptors that write one value into a field: I, F, E/D, G and A. Each returns exactly
// the field (w characters; asterisks when the value does not fit), with NaN and infinities written
// "NaN", "Infinity" / "-Infinity" (or "Inf" / "-Inf" when the field is narrower) right-aligned.
// Decimal rounding is exact, halves away from zero (decimal_digits.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace core::detail {

// Iw.m (m < 0: no minimum number of digits).
std::string integer_field(int32_t v, int w, int m = -1);
// Fw.d.
std::string fixed_field(double v, int w, int d);
// kP Ew.dEe / Dw.d: exponent letter `letter`; e < 0 means no exponent width given (two digits, or
// three without the letter above 99). The scale factor k must satisfy -d < k < d + 2.
std::string exponent_field(double v, int w, int d, int e, int k, char letter);
// kP Gw.dEe: fixed point in w - 4 (or w - e - 2) characters followed by blanks when the value,
// rounded to d significant digits, is from 0.1 up to below 10^d; otherwise the exponent form
// (zero included).
std::string general_field(double v, int w, int d, int e, int k);
// Aw (w < 0: the text as it stands): shorter texts right-aligned, longer ones cut, in characters.
std::string text_field(std::string_view s, int w);

}  // namespace core::detail

#pragma once
// Exact decimal digits of binary floating-point values, for the number forms of formats.h.
// A float or double has a finite decimal expansion; the edit descriptors round that expansion once,
// at the position they need, halves away from zero - never a rounded approximation a second time.

#include <string>

namespace core::detail {

// value = (negative ? -1 : 1) * 0.DIGITS * 10^exponent; DIGITS has no leading zero (empty for a
// zero value, exponent 0 then).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool is_zero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The exact expansion of a finite value.
Decimal exact_decimal(double value);

// Rounded to its first `keep` digits (keep >= 0), halves away from zero; the result has exactly
// `keep` digits (zeros appended as needed), except that a carry out of the first digit gives
// "1" followed by keep-1 zeros (or "1" for keep 0) with the exponent one higher. A result that
// rounds to nothing (keep 0, first digit below 5) has no digits.
Decimal round_to_digits(const Decimal& d, int keep);

// Rounded at `decimals` places after the point.
Decimal round_to_decimals(const Decimal& d, int decimals);

}  // namespace core::detail

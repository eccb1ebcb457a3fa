/*
 * Builds the text of one field for the I, F, E/D, G and A edit descriptors. The numeric forms turn
 * a double into an exact Decimal, round it with round_to_decimals or round_to_digits, then put the
 * sign, digits and exponent together as text. Every form ends in right_aligned, which pads on the
 * left, or fills the whole field with w asterisks when the text is longer than w. Values that are
 * not finite skip the digit path and go through not_finite. general_field picks fixed_field or
 * exponent_field from the rounded exponent.
 */
#include "platform/core/number_forms.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/decimal_digits.h"
#include "platform/core/fixed_text.h"

namespace core::detail {

namespace {

// A negative width gives an empty string rather than a failure.
std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string right_aligned(const std::string& s, int w) {
    // The length comes from char_count, the same measure text_field uses, so widths are compared
    // in characters.
    const int n = char_count(s);
    // Any overflow turns the field into stars, while text exactly w long is returned with no
    // padding.
    if (n > w) return stars(w);
    return std::string(static_cast<std::size_t>(w - n), ' ') + s;
}

std::string not_finite(double v, int w) {
    std::string s;
    if (std::isnan(v)) {
        s = "NaN";
    } else {
        const bool negative = v < 0;
        s = negative ? "-Infinity" : "Infinity";
        // The long spelling is kept whenever it fits. For example, w = 8 turns -Infinity (9
        // characters) into -Inf but keeps Infinity (8).
        if (static_cast<int>(s.size()) > w) s = negative ? "-Inf" : "Inf";
    }
    return right_aligned(s, w);
}

// Digits at positions [from, from + count) of the expansion, zeros outside it.
std::string digit_run(const Decimal& d, long from, long count) {
    std::string s;
    // Positions may be negative or past the end of the digit string. For example, digits "5" with
    // from = -2 and count = 4 give "0050".
    for (long i = from; i < from + count; ++i) {
        s.push_back(i >= 0 && i < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0');
    }
    return s;
}

}  // namespace

std::string integer_field(int32_t v, int w, int m) {
    // The value is widened to 64 bits first, so the absolute value of the most negative int32_t
    // does not overflow.
    const int64_t a = std::llabs(static_cast<int64_t>(v));
    // With m = 0 a zero value has no digits at all, so the field is all blanks.
    std::string digits = (m == 0 && a == 0) ? std::string() : std::to_string(a);
    // Leading zeros bring the digit count up to m. For example, v = -7 with m = 3 gives "-007".
    if (m > 0 && static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    return right_aligned((v < 0 ? "-" : "") + digits, w);
}

std::string fixed_field(double v, int w, int d) {
    if (!std::isfinite(v)) return not_finite(v, w);
    const Decimal r = round_to_decimals(exact_decimal(v), d);
    // A value that rounds to zero is written without a sign.
    const std::string sign = r.negative && !r.is_zero() ? "-" : "";
    // r.exponent is the place of the decimal point within r.digits. A value of zero or less means
    // the value is below 1 and has no whole part. For example, digits "125" with exponent 1 and d
    // = 2 give whole "1" and fraction "25".
    const std::string whole = r.exponent > 0 ? digit_run(r, 0, r.exponent) : "";
    // A negative exponent puts zeros in front of the fraction. For example, digits "5" with
    // exponent -1 and d = 3 give "050" (0.050).
    const std::string fraction = digit_run(r, r.exponent, d);
    std::string s = sign + (whole.empty() ? "0" : whole) + "." + fraction;
    // This applies only when the text is too wide. For example, "0.50" in a field of width 3
    // becomes ".50". With d = 0 the zero stays, and the field overflows to stars.
    if (static_cast<int>(s.size()) > w && whole.empty() && d > 0) s = sign + "." + fraction;  // the optional zero
    return right_aligned(s, w);
}

std::string exponent_field(double v, int w, int d, int e, int k, char letter) {
    if (!std::isfinite(v)) return not_finite(v, w);
    const Decimal x = exact_decimal(v);
    // With k > 0 the mantissa holds d + 1 significant digits, k of them before the point. With k
    // <= 0 it holds d + k digits after -k zeros. For example, d = 3 and k = 1 round 1234.5 to the
    // digits 1235, giving "1.235".
    const Decimal r = round_to_digits(x, k > 0 ? d + 1 : d + k);
    const bool zero = x.is_zero();
    // Moving k digits in front of the point lowers the written exponent by k. For example, digits
    // 1235 with exponent 4 and k = 1 give an exponent of 3. A zero value always gets exponent 0.
    const int exponent = zero ? 0 : r.exponent - k;
    std::string mantissa;
    if (k > 0) {
        mantissa = r.digits.substr(0, static_cast<std::size_t>(k)) + "." + r.digits.substr(static_cast<std::size_t>(k));
    } else {
        mantissa = "0." + std::string(static_cast<std::size_t>(-k), '0') + r.digits;
    }
    const std::string magnitude = std::to_string(std::abs(exponent));
    const char exp_sign = exponent < 0 ? '-' : '+';
    std::string tail;
    if (e < 0) {
        // When no exponent width is given, one or two digits get the letter and are padded to two
        // (E+05). Three digits drop the letter (+123), and more than three overflow the field.
        if (magnitude.size() <= 2) tail = std::string(1, letter) + exp_sign + std::string(2 - magnitude.size(), '0') + magnitude;
        else if (magnitude.size() == 3) tail = std::string(1, exp_sign) + magnitude;
        else return stars(w);
    } else {
        // An exponent that needs more than e digits cannot be written, so the whole field becomes
        // stars.
        if (static_cast<int>(magnitude.size()) > e) return stars(w);
        tail = std::string(1, letter) + exp_sign + std::string(static_cast<std::size_t>(e) - magnitude.size(), '0') + magnitude;
    }
    const std::string sign = x.negative && !zero ? "-" : "";
    std::string s = sign + mantissa + tail;
    // Only when k <= 0 does the mantissa begin with the "0" of "0.", so substr(1) removes just
    // that zero.
    if (static_cast<int>(s.size()) > w && k <= 0) s = sign + mantissa.substr(1) + tail;  // the optional zero
    return right_aligned(s, w);
}

std::string general_field(double v, int w, int d, int e, int k) {
    if (!std::isfinite(v)) return not_finite(v, w);
    const Decimal x = exact_decimal(v);
    if (!x.is_zero()) {
        const Decimal r = round_to_digits(x, d);
        // The range 0.1 <= rounded value < 10^d matches exponents 0 to d. For example, d = 3
        // rounds 12.345 to 12.3 with exponent 2. That is written in fixed form with 1 decimal,
        // followed by blanks.
        if (r.exponent >= 0 && r.exponent <= d) {
            // The blanks stand where the exponent part would be: four when no e is given,
            // otherwise e + 2 (letter, sign and e digits).
            const int blanks = e < 0 ? 4 : e + 2;
            // fixed_field gets the original v, not r, and does its own rounding to d - exponent
            // decimals.
            return fixed_field(v, w - blanks, d - r.exponent) + std::string(static_cast<std::size_t>(blanks), ' ');
        }
    }
    // Zero and every value outside the fixed-point range reach the exponent form here.
    return exponent_field(v, w, d, e, k, 'E');
}

std::string text_field(std::string_view s, int w) {
    if (w < 0) return std::string(s);
    const int n = char_count(s);
    // Text that is w or more characters long is cut to its first w characters and never padded.
    if (n >= w) return first_chars(s, w);
    return std::string(static_cast<std::size_t>(w - n), ' ') + std::string(s);
}

}  // namespace core::detail

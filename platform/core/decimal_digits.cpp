#include "platform/core/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace core::detail {

Decimal exact_decimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    // Digits after the first that hold the whole expansion: |value| = m * 2^e with m an odd integer
    // has the digits of m * 5^-e (e < 0) or of m * 2^e (e >= 0); a bound on their count, with a
    // margin, keeps the conversion short (767 hold any double; the zeros beyond are dropped).
    int precision = 767;
    if (std::isfinite(value)) {
        int exp2 = 0;
        const double fraction = std::frexp(std::fabs(value), &exp2);
        auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
        int e = exp2 - 53;
        while ((m & 1u) == 0) {
            m >>= 1;
            ++e;
        }
        const double log10_n =
            std::log10(static_cast<double>(m)) + (e < 0 ? -e * 0.69897000433601886 : e * 0.30102999566398120);
        precision = std::min(767, static_cast<int>(std::ceil(log10_n)) + 2);
    }
    char buffer[800];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, precision);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    int exp10 = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
    d.exponent = exp10 + 1;
    return d;
}

Decimal round_to_digits(const Decimal& d, int keep) {
    Decimal r = d;
    if (keep < 0) keep = 0;
    const auto k = static_cast<std::size_t>(keep);
    if (r.digits.size() <= k) {
        r.digits.append(k - r.digits.size(), '0');
        return r;
    }
    const bool up = r.digits[k] >= '5';
    r.digits.resize(k);
    if (!up) {
        if (k == 0) r.exponent = 0;
        return r;
    }
    std::size_t i = k;
    while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
    if (i > 0) {
        ++r.digits[i - 1];
    } else {
        // 9...9 became 10...0: one more digit in front, the last one falls away.
        r.digits.insert(r.digits.begin(), '1');
        if (k > 0) r.digits.pop_back();
        ++r.exponent;
    }
    return r;
}

Decimal round_to_decimals(const Decimal& d, int decimals) {
    if (d.digits.empty()) return d;
    const long keep = static_cast<long>(d.exponent) + decimals;
    if (keep < 0) {
        Decimal zero;
        zero.negative = d.negative;
        return zero;
    }
    return round_to_digits(d, static_cast<int>(keep));
}

}  // namespace core::detail

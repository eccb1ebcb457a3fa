/*
 * ASCII text helpers for the error package: search and comparison that ignore case, blank-padded
 * copying, integer formatting and parsing, and a bit-level NaN test. The positions they take and
 * return count from 1, and 0 means not found.
 */
#include "eigen/error_text.h"

#include <bit>
#include <cstring>

#include "eigen/machine.h"

namespace eigen {

namespace {

// Only ASCII a–z change; every other byte, including those above 127, passes through.
int32_t upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// Tries each start position in turn and returns the first match, 1-based, so a match at the very
// start returns 1.
int32_t find(std::string_view text, std::string_view pattern, bool nocase) {
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    for (std::size_t p = 0; p + pattern.size() <= text.size(); ++p) {
        std::size_t k = 0;
        for (; k < pattern.size(); ++k) {
            const auto a = static_cast<unsigned char>(text[p + k]);
            const auto b = static_cast<unsigned char>(pattern[k]);
            if (nocase ? upper(a) != upper(b) : a != b) break;
        }
        if (k == pattern.size()) return static_cast<int32_t>(p + 1);
    }
    return 0;
}

}  // namespace

int32_t CHR_CODE(std::string_view text) {
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

int32_t CHR_UPPER_CODE(std::string_view text) {
    return text.empty() ? 0 : upper(static_cast<unsigned char>(text[0]));
}

void CHR_FROM_CODE(std::string& ch, int32_t code) {
    // Only the low 8 bits are kept; for example, code 321 stores 321 & 255 = 65.
    ch.assign(1, static_cast<char>(code < 0 ? 0 : code & 0xFF));
}

bool IS_NAN(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const uint64_t exponent = 0x7FF0000000000000ULL;
    const uint64_t fraction = 0x000FFFFFFFFFFFFFULL;
    // An all-ones exponent with a zero fraction is an infinity, which gives false.
    return (bits & exponent) == exponent && (bits & fraction) != 0;
}

int32_t TEXT_INDEX(std::string_view text, std::string_view pattern) {
    return find(text, pattern, false);
}

int32_t TEXT_INDEX_NOCASE(std::string_view text, std::string_view pattern) {
    return find(text, pattern, true);
}

int32_t TEXT_COMPARE_NOCASE(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The shorter text is compared as if blanks followed it, so "ab" and "AB " compare equal.
        const int32_t ca = i < a.size() ? upper(static_cast<unsigned char>(a[i])) : ' ';
        const int32_t cb = i < b.size() ? upper(static_cast<unsigned char>(b[i])) : ' ';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

int32_t TEXT_FIRST_NOT_IN(std::string_view text, std::string_view set) {
    if (text.empty() || set.empty()) return 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (set.find(text[i]) == std::string_view::npos) return static_cast<int32_t>(i + 1);
    return 0;
}

void TEXT_MOVE(std::string_view source, int32_t first, int32_t last, std::string& target,
               int32_t tfirst, int32_t tlast, int32_t& status) {
    const auto slen = static_cast<int32_t>(source.size());
    if (first < 1 || last < first || last > slen || tfirst < 1 || tlast < tfirst) {
        status = -2;
        return;
    }
    // These checks run before any write, so a rejected call leaves the target unchanged.
    if (static_cast<int32_t>(target.size()) < tlast) {
        status = -1;
        return;
    }
    const int32_t nsource = last - first + 1;
    const int32_t ntarget = tlast - tfirst + 1;
    for (int32_t k = 0; k < ntarget; ++k)
        target[static_cast<std::size_t>(tfirst - 1 + k)] =
            k < nsource ? source[static_cast<std::size_t>(first - 1 + k)] : ' ';
    // Example: source positions 1..6 into target 1..3 moves three characters and gives status -3.
    status = nsource <= ntarget ? 0 : -(nsource - ntarget);
}

void TEXT_COPY_PAD(std::string_view source, std::string& target) {
    const std::size_t n = source.size() < target.size() ? source.size() : target.size();
    // The target keeps its size, and a source longer than the target is cut.
    std::memcpy(target.data(), source.data(), n);
    for (std::size_t i = n; i < target.size(); ++i) target[i] = ' ';
}

void INT_TO_TEXT(int32_t value, std::string& field, int32_t& status) {
    if (field.empty()) {
        status = -1;
        return;
    }
    std::string digits;
    // Negates in 64 bits, because negating INT32_MIN in 32 bits would overflow.
    int64_t v = value < 0 ? -static_cast<int64_t>(value) : value;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
        v /= 10;
    } while (v != 0);
    if (value < 0) digits.insert(digits.begin(), '-');
    // Example: -42 in width 5 gives "  -42"; in width 2 its three characters do not fit, so the
    // status is 1 and the field is untouched.
    if (digits.size() > field.size()) {
        status = static_cast<int32_t>(digits.size() - field.size());
        return;
    }
    field = std::string(field.size() - digits.size(), ' ') + digits;
    status = 0;
}

void TEXT_TO_INT(std::string_view field, int32_t& value, int32_t& status) {
    const std::size_t n = field.size();
    if (n == 0) {
        status = -1;
        return;
    }
    std::size_t p = 0;
    while (p < n && field[p] == ' ') ++p;
    if (p == n) {
        status = 1;
        return;
    }
    bool negative = false;
    // After the sign, blanks and leading zeros are skipped too. So "- 7" reads as -7, and a lone
    // "-" reads as 0 with status 0.
    if (field[p] == '+' || field[p] == '-') {
        negative = field[p] == '-';
        ++p;
    }
    while (p < n && (field[p] == ' ' || field[p] == '0')) ++p;
    const int64_t limit = IMACH(5);
    int64_t v = 0;
    for (; p < n && field[p] >= '0' && field[p] <= '9'; ++p) {
        v = v * 10 + (field[p] - '0');
        // The test follows each digit, so reading stops at the first digit that takes v past
        // IMACH(5), and value is then left as it was.
        if (v > limit) {
            status = -2;
            return;
        }
    }
    value = static_cast<int32_t>(negative ? -v : v);
    // The value is set even when other text follows the digits. For example, "  12 " gives 12 with
    // status 5, the position of the trailing blank; compose relies on this to read a length ending
    // at '%'.
    status = p == n ? 0 : static_cast<int32_t>(p + 1);
}

}  // namespace eigen

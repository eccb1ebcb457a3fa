/*
 * Reads free-format numbers from lines into typed targets. read_list_from pulls lines from a
 * LineSource, splits them into tokens at blanks, commas and slashes, and expands r*value repeats.
 * It converts each token to its item's type: integer tokens are range-checked digit by digit, and
 * real tokens are rebuilt as a plain decimal string for std::from_chars. The parser returns a
 * status code. UNIT_READ_LIST and UNIT_READ_LINE run it, or a plain line fetch, through the unit
 * layer's read_records and finish.
 */
#include "platform/core/list_read.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "platform/core/fixed_text.h"
#include "platform/core/unit_io.h"

namespace core {

namespace {

// A carriage return counts as a blank, so a CR left at the end of a CR-LF line is passed over like
// trailing space.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_separator(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Unsigned decimal digits (at least one) up to `limit`.
bool parse_digits(std::string_view s, int64_t limit, int64_t& value) {
    if (s.empty()) return false;
    value = 0;
    for (char c : s) {
        if (!is_digit(c)) return false;
        value = value * 10 + (c - '0');
        if (value > limit) return false;
    }
    return true;
}

bool parse_int32(std::string_view s, int32_t& out) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int64_t v = 0;
    // A negative value may reach 2147483648 so that "-2147483648" gives INT32_MIN. "2147483648"
    // without a sign is rejected.
    if (!parse_digits(s, negative ? int64_t{2147483648} : int64_t{2147483647}, v)) return false;
    out = static_cast<int32_t>(negative ? -v : v);
    return true;
}

// A real in the forms of a data file: [sign] digits [. [digits]] or [sign] . digits, optionally
// followed by an exponent: a letter E or D (either case) with an optional sign, or a sign alone,
// then digits. Converted once, correctly rounded, to the item's own precision. A value beyond the
// range of the type is not valid; one below its smallest magnitude becomes a zero.
template <typename T>
bool parse_real(std::string_view s, T& out) {
    // The integer and fraction digits are gathered into one digit string. int_digits counts how
    // many of them come before the point, which later places the decimal point. "." alone and "+"
    // alone have no digits and are rejected.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits;
    int64_t int_digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        digits.push_back(s[i++]);
        ++int_digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) digits.push_back(s[i++]);
    }
    if (digits.empty()) return false;
    int64_t exponent = 0;
    if (i < s.size()) {
        const char c = s[i];
        const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D';
        // A sign right after the mantissa starts the exponent, so "1.5-3" reads as 1.5e-3. "1e"
        // and "1-" are rejected because no exponent digits follow.
        if (!letter && c != '+' && c != '-') return false;
        if (letter) ++i;
        bool exp_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exp_negative = s[i++] == '-';
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return false;
            // The exponent stops growing once it reaches 10^9, which is far outside the ±400 range
            // checked below.
            if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exp_negative) exponent = -exponent;
    }
    // An all-zero mantissa, such as "-0.000", gives a zero that keeps its sign, whatever the
    // exponent.
    const std::size_t first = digits.find_first_not_of('0');
    const T zero = negative ? -T(0) : T(0);
    if (first == std::string::npos) {
        out = zero;
        return true;
    }
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const int64_t magnitude = int_digits - static_cast<int64_t>(first) + exponent;
    // Example: "0.00123e2" has digits "000123", int_digits 1, first 3 and exponent 2. The
    // magnitude is 1-3+2 = 0, and indeed 0.123 lies in [0.1, 1). Bounding the magnitude first
    // keeps extreme exponents away from from_chars.
    if (magnitude > 400) return false;
    if (magnitude < -400) {
        out = zero;
        return true;
    }
    // Same example: the scale is 2+1-6 = -3, so from_chars reads "123e-3".
    const int64_t scale = exponent + int_digits - static_cast<int64_t>(digits.size());
    std::string text = digits.substr(first) + "e" + std::to_string(scale);
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Out of range means overflow when the magnitude is positive, which is rejected, and underflow
    // otherwise, which becomes zero.
    if (ec == std::errc::result_out_of_range) {
        if (magnitude > 0) return false;
        out = zero;
        return true;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = negative ? -v : v;
    return true;
}

// Dispatches on the item's type. The target must point at an object of exactly that type.
bool assign(const ListItem& item, std::string_view token) {
    switch (item.type) {
    case ListItem::Type::Int32: return parse_int32(token, *static_cast<int32_t*>(item.target));
    case ListItem::Type::Real32: return parse_real(token, *static_cast<float*>(item.target));
    case ListItem::Type::Real64: return parse_real(token, *static_cast<double*>(item.target));
    }
    return false;
}

std::string status_text(int status) {
    switch (status) {
    case IOSTAT_END: return "end of file before the list was filled";
    case IOSTAT_BAD_VALUE: return "a value that is not a valid number of its item's type";
    case IOSTAT_NOT_FILLED: return "a slash or a null value left the list unfilled";
    default: return "read failed";
    }
}

}  // namespace

// One line is read before looking at the list, so an empty list consumes a line, or reports end of
// file. Once the list is filled, the rest of the current line is dropped.
int read_list_from(LineSource& source, std::span<const ListItem> items) {
    std::string line;
    if (!source.next_line(line)) return IOSTAT_END;
    std::size_t pos = 0;
    std::size_t next = 0;
    // A comma met while this is set follows another comma (or opens the read): a null value.
    bool after_comma = true;
    // after_comma starts true, so a comma before the first value is a null value. A value resets
    // the flag, and a comma sets it again. So "1, ,2" fails at the second comma, while "1,\n2"
    // reads two values.
    while (next < items.size()) {
        while (pos < line.size() && is_blank(line[pos])) ++pos;
        if (pos == line.size()) {
            if (!source.next_line(line)) return IOSTAT_END;
            pos = 0;
            continue;
        }
        if (line[pos] == ',') {
            if (after_comma) return IOSTAT_NOT_FILLED;
            after_comma = true;
            ++pos;
            continue;
        }
        // The loop runs only while items remain, so a slash met here always leaves at least one
        // item unfilled.
        if (line[pos] == '/') return IOSTAT_NOT_FILLED;
        std::size_t end = pos;
        while (end < line.size() && !is_separator(line[end])) ++end;
        std::string_view token(line.data() + pos, end - pos);
        pos = end;
        after_comma = false;

        int64_t repeat = 1;
        // The text before the star must be a positive count: "0*5" and "*5" are rejected. A count
        // larger than the items left is cut off by the loop below.
        if (const std::size_t star = token.find('*'); star != std::string_view::npos) {
            if (!parse_digits(token.substr(0, star), INT32_MAX, repeat) || repeat == 0) return IOSTAT_BAD_VALUE;
            token.remove_prefix(star + 1);
            if (token.empty()) return IOSTAT_NOT_FILLED;  // r* : r null values
        }
        for (int64_t r = 0; r < repeat && next < items.size(); ++r, ++next) {
            if (!assign(items[next], token)) return IOSTAT_BAD_VALUE;
        }
    }
    return IOSTAT_OK;
}

int UNIT_READ_LIST(int32_t unit, std::span<const ListItem> items, int* iostat) {
    // read_records supplies the unit's lines. The generic message is added only when the unit
    // layer supplied none.
    detail::IoResult result = detail::read_records(unit, [&](LineSource& lines) { return read_list_from(lines, items); });
    if (result.status != 0 && result.message.empty()) {
        result.message = "unit " + std::to_string(unit) + ": " + status_text(result.status);
    }
    return detail::finish(result, iostat, "UNIT_READ_LIST", unit);
}

int UNIT_READ_LINE(int32_t unit, std::string& text, int length, int* iostat) {
    std::string line;
    const detail::IoResult result =
        detail::read_records(unit, [&](LineSource& lines) { return lines.next_line(line) ? IOSTAT_OK : IOSTAT_END; });
    if (result.status == IOSTAT_OK) text = fit(line, length);
    // End of file skips finish(), so it never reaches failure reporting, even when iostat is null.
    if (result.status == IOSTAT_END) {
        // The end of the file is the caller's branch, with or without an I/O status.
        if (iostat != nullptr) *iostat = IOSTAT_END;
        return IOSTAT_END;
    }
    return detail::finish(result, iostat, "UNIT_READ_LINE", unit);
}

}  // namespace core

#include "platform/core/fixed_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

// The number of bytes below 0x80 (each one character) from s[i] on, at most `most`; eight at a
// time where it can.
std::size_t ascii_run(std::string_view s, std::size_t i, std::size_t most) {
    const std::size_t end = i + std::min(most, s.size() - i);
    std::size_t k = i;
    for (; k + 8 <= end; k += 8) {
        uint64_t eight;
        std::memcpy(&eight, s.data() + k, 8);
        if ((eight & 0x8080808080808080ull) != 0) break;
    }
    while (k < end && static_cast<unsigned char>(s[k]) < 0x80) ++k;
    return k - i;
}

// Length in bytes of the character that starts at s[i]: a valid UTF-8 sequence counts as one
// character, any other byte as one character of its own.
std::size_t char_bytes(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) n = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4) n = 4;
    if (n == 1 || i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 1;
    }
    return n;
}

// Byte offset of character number `chars` (0-based), or s.size() when the text is shorter; `walked`
// gets the characters passed.
std::size_t byte_offset(std::string_view s, std::size_t chars, std::size_t& walked) {
    std::size_t i = 0;
    walked = 0;
    while (walked < chars && i < s.size()) {
        const std::size_t run = ascii_run(s, i, chars - walked);
        i += run;
        walked += run;
        if (walked < chars && i < s.size()) {
            i += char_bytes(s, i);
            ++walked;
        }
    }
    return i;
}

std::size_t byte_offset(std::string_view s, int chars) {
    std::size_t walked = 0;
    return chars <= 0 ? 0 : byte_offset(s, static_cast<std::size_t>(chars), walked);
}

}  // namespace

int char_count(std::string_view s) {
    std::size_t n = 0;
    byte_offset(s, s.size(), n);
    return static_cast<int>(n);
}

std::string first_chars(std::string_view s, int n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, byte_offset(s, n)));
}

std::string char_range(std::string_view s, int first, int last) {
    if (first < 1) first = 1;
    if (last < first) return {};
    const std::size_t b = byte_offset(s, first - 1);
    const std::size_t e = byte_offset(s, last);
    return std::string(s.substr(b, e - b));
}

void fit_into(std::string& out, std::string_view s, int n) {
    if (n <= 0) {
        out.clear();
        return;
    }
    std::size_t have = 0;
    const std::size_t end = byte_offset(s, static_cast<std::size_t>(n), have);
    out.assign(s.data(), end);  // `s` may lie in `out`: assign allows it
    out.append(static_cast<std::size_t>(n) - have, ' ');
}

std::string fit(std::string_view s, int n) {
    std::string out;
    fit_into(out, s, n);
    return out;
}

std::string_view trim_right(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

int name_length(std::string_view text) { return char_count(trim_right(text)); }

void NAMELEN(int& L, std::string_view text) { L = name_length(text); }

std::string_view c_text(std::string_view buffer) {
    const std::size_t nul = buffer.find('\0');
    return nul == std::string_view::npos ? buffer : buffer.substr(0, nul);
}

std::string set_c_text(std::string_view literal, int n) {
    std::string s;
    s.reserve(literal.size() + 1 + static_cast<std::size_t>(std::max(n, 0)));
    s.append(literal);
    s.push_back('\0');
    fit_into(s, s, n);
    return s;
}

std::string two_position(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", n);
    return buf;
}

}  // namespace core

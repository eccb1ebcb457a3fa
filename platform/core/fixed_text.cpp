#include "platform/core/fixed_text.h"

#include <cstdio>

namespace core {

namespace {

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

// Byte offset of character number `chars` (0-based), or s.size() when the text is shorter.
std::size_t byte_offset(std::string_view s, int chars) {
    std::size_t i = 0;
    for (int c = 0; c < chars && i < s.size(); ++c) i += char_bytes(s, i);
    return i;
}

}  // namespace

int char_count(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += char_bytes(s, i)) ++n;
    return n;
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

std::string fit(std::string_view s, int n) {
    if (n <= 0) return {};
    std::string out = first_chars(s, n);
    const int have = char_count(out);
    out.append(static_cast<std::size_t>(n - have), ' ');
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
    std::string s(literal);
    s.push_back('\0');
    return fit(s, n);
}

std::string two_position(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", n);
    return buf;
}

}  // namespace core

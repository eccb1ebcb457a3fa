#pragma once
// Fixed-length texts. A text of length L holds exactly L characters, blank-padded on the right;
// lengths count characters (Unicode code points), never bytes, so a Greek letter is one character.
// Texts are held as UTF-8; a byte that does not start a valid sequence counts as one character, so
// no input can make these routines read out of bounds.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Number of characters in a UTF-8 text.
int char_count(std::string_view utf8);

// The first n characters (all of them when the text is shorter).
std::string first_chars(std::string_view utf8, int n);

// Characters from position first (1-based) to last, inclusive, clipped to the text.
std::string char_range(std::string_view utf8, int first, int last);

// Cut or blank-pad to exactly n characters; fit_into() puts the result in `out`, reusing its memory
// (`utf8` may lie in `out`).
std::string fit(std::string_view utf8, int n);
void fit_into(std::string& out, std::string_view utf8, int n);

// The text without its trailing blanks.
std::string_view trim_right(std::string_view utf8);

// NAMELEN(L, TEXT): the length of TEXT without trailing blanks, in characters (0 for all blanks).
void NAMELEN(int& L, std::string_view text);
int name_length(std::string_view text);

// Buffers that hold a NUL-terminated literal followed by blanks (message texts and captions, the
// frame caption): c_text() is the part before the first NUL (the whole text when there is none);
// set_c_text() makes a buffer of n characters from a literal.
std::string_view c_text(std::string_view buffer);
std::string set_c_text(std::string_view literal, int n);

// A text of exactly L characters.
template <int L>
class FixedText {
public:
    static constexpr int length = L;
    FixedText() : text_(static_cast<std::size_t>(L), ' ') {}
    FixedText(std::string_view s) : text_(fit(s, L)) {}  // NOLINT: implicit from literals on purpose
    FixedText& operator=(std::string_view s) {
        fit_into(text_, s, L);
        return *this;
    }
    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT
    bool operator==(const FixedText& o) const { return text_ == o.text_; }
    bool operator==(std::string_view s) const { return text_ == fit(s, L); }

private:
    std::string text_;
};

// A stage or index number right-aligned in two positions ("%2d"), three above 99.
std::string two_position(int n);

}  // namespace core

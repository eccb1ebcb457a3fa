#pragma once
// The text and character routines the error package is built from. Positions count from 1; a text
// argument carries its own length (the size of the string or view). The library's texts are plain
// ASCII, so one byte is one character here.

#include <cstdint>
#include <string>
#include <string_view>

namespace eigen {

// Code 0..255 of the first character (0 for an empty text).
int32_t CHR_CODE(std::string_view text);
// The same with "a".."z" mapped to "A".."Z".
int32_t CHR_UPPER_CODE(std::string_view text);
// Stores the character with that code in the one-character text; a code below 0 stores character 0.
void CHR_FROM_CODE(std::string& ch, int32_t code);

// True when all exponent bits are set and the fraction is not zero (infinities are not NaN).
bool IS_NAN(double value);

// Position of the first exact occurrence of pattern; 0 when there is none, when the pattern is empty
// or longer than the text.
int32_t TEXT_INDEX(std::string_view text, std::string_view pattern);
// The same with letters compared through CHR_UPPER_CODE.
int32_t TEXT_INDEX_NOCASE(std::string_view text, std::string_view pattern);
// -1, 0 or 1 comparing upper-cased codes, the shorter text taken as padded with blanks.
int32_t TEXT_COMPARE_NOCASE(std::string_view a, std::string_view b);
// Position of the first character not in the set; 0 when all are; 1 when the text or the set is empty.
int32_t TEXT_FIRST_NOT_IN(std::string_view text, std::string_view set);

// Copies source positions first..last into target positions tfirst..tlast, cutting on the right when
// the target range is shorter and filling the rest of the target range with blanks. Status 0 = all
// moved, -1 = the target is shorter than tlast, -2 = empty or out-of-range positions (nothing moved
// in either case), otherwise minus the number of source characters not moved.
void TEXT_MOVE(std::string_view source, int32_t first, int32_t last, std::string& target,
               int32_t tfirst, int32_t tlast, int32_t& status);
// Copies min(lengths) characters and fills the rest of the target with blanks.
void TEXT_COPY_PAD(std::string_view source, std::string& target);

// Writes the value right-justified in the field (its length is the field's size), "-" in front when
// negative, blanks before; 0 is a single "0". Status 0, -1 when the field is empty, otherwise the
// number of characters that did not fit (sign included); the field is then left as it was.
void INT_TO_TEXT(int32_t value, std::string& field, int32_t& status);
// Reads an optionally signed decimal integer: leading blanks, an optional sign, blanks and leading
// zeros skipped. Status 0 when the number reaches the end of the field, -1 for an empty field, 1 for
// a field of blanks, -2 when the value would pass IMACH(5), otherwise the position of the first
// character after the digits.
void TEXT_TO_INT(std::string_view field, int32_t& value, int32_t& status);

}  // namespace eigen

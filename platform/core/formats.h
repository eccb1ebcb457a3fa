#pragma once
// Formatted output: edit descriptors, the free (list) forms of numbers, and texts formatted into
// fixed-length strings.
//
// Format texts are written as in a format statement, with or without the outer parentheses:
//   "(A)", "(I2)", "(1PD24.15)", "(F10. 2)" (blanks inside a format are ignored),
//   "(1X, A, I6, 6X, I6)", "(' *** ', A)", "(/)" and "/" for record breaks, repeat counts "3X",
//   "2(I6,1X)", and A, Aw, Iw, Iw.m, Fw.d, Ew.d, Ew.dEe, Dw.d, Gw.d, nX, Tn, kP, literal fields in
//   '...' or "...". A value that does not fit its field fills it with asterisks.
// As in a format statement, "/" ends a record and the last record is always written, so "(/)"
// writes two empty records and "(A)" with an empty text one; output stops at the first data
// descriptor that finds no value left; X and T only move the position (blanks appear only before
// later characters). Decimal rounding is exact, halves away from zero; a value that rounds to zero
// is written without a minus sign.
// Values are given as a list of FormatValue; texts are UTF-8 and counted in characters. A format
// that cannot be read, or a value its descriptor cannot write (an integer under F, a real under I,
// a text under anything but A and G), is a failed write: apply_format throws std::invalid_argument,
// and the operations below report it as the failure of the record operation.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

using FormatValue = std::variant<int32_t, float, double, std::string_view>;

// Applies a format to values and returns the records it produces (one or more; a format that is
// used up with values left over starts a new record from its last open parenthesis).
std::vector<std::string> apply_format(std::string_view format, std::span<const FormatValue> values);

// The free forms (record output without a format, and FORMAT_TO_TEXT with an empty format):
//   a 32-bit integer: its digits right-aligned in 12 positions;
//   a single-precision value: 15 characters, 7 significant digits; when 0.1 <= |v| < 1e7 (the value
//   rounded to 7 digits) fixed point right-aligned in 11 characters followed by 4 blanks
//   (0.5 -> "  0.5000000    ", 2500 -> "   2500.000    "), otherwise (0 included) exponent form
//   filling the 15 characters ("  0.2500000E+09"); NaN and infinities as "NaN", "Infinity",
//   "-Infinity" right-aligned in the 15 characters;
//   a double: the same rules with 16 significant digits in 25 characters (fixed point in 21);
//   a text: as it stands.
std::string free_form(int32_t v);
std::string free_form(float v);
std::string free_form(double v);

// FORMAT_TO_TEXT(text, length, format, values): writes into a fixed-length text of `length`
// characters, blank-padded (cut when longer; only the first record of the format is used). An
// empty format means the free form: the values one after another in their free forms (without the
// leading blank of a record).
void FORMAT_TO_TEXT(std::string& text, int length, std::string_view format,
                    std::initializer_list<FormatValue> values);

// UNIT_WRITE_FORMATTED(unit, format, values): writes the records of apply_format() to a formatted
// sequential unit. Units 0, 5 and 6, when not connected to a file, go to the console sink
// (console.h): the default window of the program.
void UNIT_WRITE_FORMATTED(int32_t unit, std::string_view format,
                          std::initializer_list<FormatValue> values, int* iostat = nullptr);
void UNIT_WRITE_FORMATTED(int32_t unit, std::string_view format, std::span<const FormatValue> values,
                          int* iostat = nullptr);

// UNIT_WRITE_LIST(unit, values): one record in the free form: a leading blank, then each value in its
// free form.
void UNIT_WRITE_LIST(int32_t unit, std::initializer_list<FormatValue> values, int* iostat = nullptr);
void UNIT_WRITE_LIST(int32_t unit, std::span<const FormatValue> values, int* iostat = nullptr);

}  // namespace core

// Number forms and formats: the free forms of integers and single-precision values (with the
// rounding boundaries of the 15-character general field), and a table of formats with their
// records.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/decimal_digits.h"
#include "platform/core/fixed_text.h"
#include "platform/core/formats.h"
#include "temp_dir.h"

namespace {

using core::FormatValue;

// One parameter of the suite below: a single-precision value and the exact text that free_form
// must give for it.
struct FloatForm {
    float value;
    const char* text;
};

// gtest calls this to name a failing parameter, so a failure shows the float value instead of a
// dump of the struct's bytes.
void PrintTo(const FloatForm& f, std::ostream* os) { *os << f.value; }

class CoreFreeFormFloat : public ::testing::TestWithParam<FloatForm> {};

// The text and its width are checked separately, so a wrong width is reported even when the text
// also differs.
TEST_P(CoreFreeFormFloat, FifteenCharacterGeneralField) {
    const std::string s = core::free_form(GetParam().value);
    EXPECT_EQ(s, GetParam().text) << "value " << GetParam().value;
    EXPECT_EQ(s.size(), 15u);
}

// Used for the positive and negative infinity cases, which must come out as words right-aligned in
// the field.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Values whose 7-digit rounding lies from 0.1 up to below 10^7 take fixed point with 7 significant
// digits and four trailing blanks; all others take the 0.ddddddd E±xx form. For example, 12345678
// rounds to the digits 1234568 with exponent 8, giving "  0.1234568E+08". The form is chosen after
// rounding, so 9999999.5f goes to the exponent form. Both zero and negative zero print with no
// sign.
INSTANTIATE_TEST_SUITE_P(
    Values, CoreFreeFormFloat,
    ::testing::Values(FloatForm{0.5f, "  0.5000000    "}, FloatForm{1.5f, "   1.500000    "},
                      FloatForm{2500.0f, "   2500.000    "}, FloatForm{-1.5f, "  -1.500000    "},
                      FloatForm{123456.7f, "   123456.7    "}, FloatForm{9999999.0f, "   9999999.    "},
                      FloatForm{12345678.0f, "  0.1234568E+08"}, FloatForm{2.5e8f, "  0.2500000E+09"},
                      FloatForm{-2.5e8f, " -0.2500000E+09"}, FloatForm{0.0f, "  0.0000000E+00"},
                      FloatForm{-0.0f, "  0.0000000E+00"},
                      // 9999999.5f is 1.0E7 itself; 0.09999999f (0.0999999865...) stays below 0.1
                      // at 7 digits; 0.1f (0.100000001...) is 0.1000000.
                      FloatForm{9999999.5f, "  0.1000000E+08"}, FloatForm{0.09999999f, "  0.9999999E-01"},
                      FloatForm{0.1f, "  0.1000000    "}, FloatForm{0.099999994f, "  0.9999999E-01"},
                      FloatForm{0.3f, "  0.3000000    "}, FloatForm{1.0f / 3.0f, "  0.3333333    "},
                      FloatForm{std::numeric_limits<float>::max(), "  0.3402823E+39"},
                      FloatForm{std::numeric_limits<float>::denorm_min(), "  0.1401298E-44"},
                      FloatForm{std::nanf(""), "            NaN"}, FloatForm{kInf, "       Infinity"},
                      FloatForm{-kInf, "      -Infinity"}));

// Integers fill a 12-wide field and doubles a 25-wide field with 16 digits. When the exponent
// needs three digits, the E is dropped: -1e-300 becomes "-0.1000000000000000-299".
TEST(CoreFreeForm, IntegersAndDoubles) {
    EXPECT_EQ(core::free_form(int32_t{42}), "          42");
    EXPECT_EQ(core::free_form(int32_t{0}), "           0");
    EXPECT_EQ(core::free_form(std::numeric_limits<int32_t>::min()), " -2147483648");
    EXPECT_EQ(core::free_form(0.1), "   0.1000000000000000    ");
    EXPECT_EQ(core::free_form(1.0e20), "   0.1000000000000000E+21");
    EXPECT_EQ(core::free_form(-1.0e-300), "  -0.1000000000000000-299");
}

// One case: a format text, the values in the order the format uses them, and the records it must
// produce, one string for each record.
struct FormatCase {
    const char* format;
    std::vector<FormatValue> values;
    std::vector<std::string> records;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format; }

class CoreFormat : public ::testing::TestWithParam<FormatCase> {};

// apply_format returns every record the format produces as a vector, so record breaks from slashes
// and from reversion are compared directly.
TEST_P(CoreFormat, WritesTheRecords) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(core::apply_format(c.format, c.values), c.records) << "format " << c.format;
}

using V = std::vector<FormatValue>;
using R = std::vector<std::string>;

// Worked points from the table. (I2) gives "**" for -10 because the sign makes it three characters
// wide. (F3.2) drops the optional leading zero. A trailing X is not written. (I3) with two values
// reuses the whole format and gives two records. In "(A, 2(I2, 1X))", reversion restarts at the
// last parenthesised group, so the second record is " 3  4". In "(T5, A, T1, A)", the second text
// is written before the first. A format whose values run out stops at the next data descriptor,
// after writing the literal " b=".
INSTANTIATE_TEST_SUITE_P(
    Descriptors, CoreFormat,
    ::testing::Values(
        // Integers: right-aligned, minimum digits, asterisks when too wide.
        FormatCase{"(I2)", V{int32_t{5}}, R{" 5"}}, FormatCase{"(I2)", V{int32_t{123}}, R{"**"}},
        FormatCase{"(I6)", V{int32_t{-42}}, R{"   -42"}}, FormatCase{"(I4.3)", V{int32_t{7}}, R{" 007"}},
        FormatCase{"(I3.0)", V{int32_t{0}}, R{"   "}}, FormatCase{"(i3)", V{int32_t{-99}}, R{"-99"}},
        FormatCase{"(I2)", V{int32_t{-10}}, R{"**"}},
        // Fixed point: a format built at run time with a blank inside, halves away from zero,
        // the optional leading zero, no sign on a value that rounds to zero.
        FormatCase{"(F10. 2)", V{3.14159}, R{"      3.14"}}, FormatCase{"(F10.2)", V{1.0e12}, R{"**********"}},
        FormatCase{"(F10.2)", V{-0.001}, R{"      0.00"}}, FormatCase{"(F5.2)", V{0.125}, R{" 0.13"}},
        FormatCase{"(F4.0)", V{2.5}, R{"  3."}}, FormatCase{"(F4.0)", V{-2.5}, R{" -3."}},
        FormatCase{"(F4.2)", V{0.5f}, R{"0.50"}}, FormatCase{"(F3.2)", V{0.5f}, R{".50"}},
        FormatCase{"(F5.1)", V{99.96f}, R{"100.0"}}, FormatCase{"(F8.3)", V{std::nan("")}, R{"     NaN"}},
        FormatCase{"(F5.1)", V{-std::numeric_limits<double>::infinity()}, R{" -Inf"}},
        FormatCase{"(F2.1)", V{std::nan("")}, R{"**"}},
        // Exponent forms: the D exponent with a scale factor, three-digit exponents, Ee.
        FormatCase{"(1PD24.15)", V{1.0}, R{"   1.000000000000000D+00"}},
        FormatCase{"(1PD24.15)", V{-123.456}, R{"  -1.234560000000000D+02"}},
        FormatCase{"(1PD24.15)", V{1.0e-300}, R{"   1.000000000000000-300"}},
        FormatCase{"(1PD24.15)", V{0.1}, R{"   1.000000000000000D-01"}},
        FormatCase{"(D24.15)", V{0.0}, R{"   0.000000000000000D+00"}},
        FormatCase{"(D24.15)", V{std::nan("")}, R{"                     NaN"}},
        FormatCase{"1PD24.15", V{2.0}, R{"   2.000000000000000D+00"}},
        FormatCase{"(E12.4)", V{1234.5}, R{"  0.1235E+04"}}, FormatCase{"(1PE12.4)", V{1234.5}, R{"  1.2345E+03"}},
        FormatCase{"(E10.3E3)", V{1.5}, R{"0.150E+001"}}, FormatCase{"(E10.4)", V{-1.0}, R{"-.1000E+01"}},
        FormatCase{"(E8.4)", V{-1.0}, R{"********"}}, FormatCase{"(-1PE12.4)", V{1234.5}, R{"  0.0123E+05"}},
        // General: 17 wide with 6 digits, fixed point followed by 4 blanks between 0.1 and 10^6.
        FormatCase{"(G17.6)", V{0.5f}, R{"     0.500000    "}}, FormatCase{"(G17.6)", V{1234567.0f}, R{"     0.123457E+07"}},
        FormatCase{"(G17.6)", V{999999.7f}, R{"     0.100000E+07"}}, FormatCase{"(G17.6)", V{0.0f}, R{"     0.000000E+00"}},
        FormatCase{"(G17.6)", V{0.0999996}, R{"     0.999996E-01"}}, FormatCase{"(G5.1)", V{int32_t{42}}, R{"   42"}},
        // Texts in characters, X, T, literals, records and format reversion.
        FormatCase{"(A)", V{std::string_view("abc")}, R{"abc"}}, FormatCase{"(A5)", V{std::string_view("ab")}, R{"   ab"}},
        FormatCase{"(A3)", V{std::string_view("αβγδ")}, R{"αβγ"}},
        FormatCase{"(1X, A, I6, 6X, I6)", V{std::string_view("x"), int32_t{1}, int32_t{2}}, R{" x     1           2"}},
        FormatCase{"(' *** ', A)", V{std::string_view("msg")}, R{" *** msg"}},
        FormatCase{"(' ***          N = ', I6, '.')", V{int32_t{13}}, R{" ***          N =     13."}},
        FormatCase{"('It''s', \"a \"\"b\"\"\")", V{}, R{"It'sa \"b\""}},
        FormatCase{"(T5, A, T1, A)", V{std::string_view("xyz"), std::string_view("ab")}, R{"ab  xyz"}},
        FormatCase{"(I3, 4X)", V{int32_t{1}}, R{"  1"}}, FormatCase{"(3X, 'a')", V{}, R{"   a"}},
        FormatCase{"(/)", V{}, R{"", ""}}, FormatCase{"(A)", V{}, R{""}}, FormatCase{"(A, /, A)", V{std::string_view("a"), std::string_view("b")}, R{"a", "b"}},
        FormatCase{"(I3)", V{int32_t{1}, int32_t{2}}, R{"  1", "  2"}},
        FormatCase{"(A, 2(I2, 1X))", V{std::string_view("x"), int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}}, R{"x 1  2", " 3  4"}},
        FormatCase{"('a=', I2, ' b=', I2)", V{int32_t{1}}, R{"a= 1 b="}}));

// Each malformed format throws invalid_argument: an unknown descriptor, an unclosed parenthesis,
// an F without digits after the point, an integer descriptor given a float or the reverse, a
// format with no data descriptor for a value, and scale factor 4 with E10.2.
TEST(CoreFormatErrors, BadFormatsAndMismatchedValuesThrow) {
    const V one_int{int32_t{1}};
    const V one_float{1.5f};
    EXPECT_THROW(core::apply_format("(Q5)", one_int), std::invalid_argument);
    EXPECT_THROW(core::apply_format("(I5", one_int), std::invalid_argument);
    EXPECT_THROW(core::apply_format("(F10)", one_float), std::invalid_argument);
    EXPECT_THROW(core::apply_format("(I5)", one_float), std::invalid_argument);
    EXPECT_THROW(core::apply_format("(F5.1)", one_int), std::invalid_argument);
    EXPECT_THROW(core::apply_format("('only text')", one_int), std::invalid_argument);
    EXPECT_THROW(core::apply_format("(4PE10.2)", one_float), std::invalid_argument);
}

// FORMAT_TO_TEXT blank-pads or cuts its output to a length counted in characters: "Σύνολο" in 4
// characters keeps "Σύνο". An empty format falls back to the free form, so 7 lands right-aligned
// in 12 characters, followed by 8 blanks.
TEST(CoreFormatToText, FixedLengthTextsInCharacters) {
    std::string text;
    // two_position(2) gives " 2", so the format is built as "(F10. 2)" with a blank inside, which
    // must still parse.
    core::FORMAT_TO_TEXT(text, 16, "(F10." + core::two_position(2) + ")", {2.5});
    EXPECT_EQ(text, "      2.50      ");
    core::FORMAT_TO_TEXT(text, 20, "", {int32_t{7}});
    EXPECT_EQ(text, "           7        ");
    core::FORMAT_TO_TEXT(text, 20, "(G17.6)", {0.25f});
    EXPECT_EQ(text, "     0.250000       ");
    core::FORMAT_TO_TEXT(text, 2, "(I2)", {int32_t{7}});
    EXPECT_EQ(text, " 7");
    core::FORMAT_TO_TEXT(text, 4, "(A)", {std::string_view("Σύνολο")});
    EXPECT_EQ(text, "Σύνο");
}

// Runs in a temporary directory, so unit 6 can be connected to a real file and read back.
class CoreUnitWrite : public core_test::InTempDir {};

// With no sink set, console records are collected for console_records. A list write starts with
// one blank, then each item in its free form: "5" in 12 columns, 0.5 in the 15-wide float field,
// then " end". The result is 12 blanks, "5", two blanks, "0.5000000", four blanks and " end".
TEST_F(CoreUnitWrite, ListRecordsAndConsoleUnits) {
    core::set_console_sink(nullptr);
    core::clear_console_records();
    core::UNIT_WRITE_LIST(6, {int32_t{5}, 0.5f, std::string_view(" end")});
    // The leading slash ends a record before anything is written, which produces the empty second
    // record.
    core::UNIT_WRITE_FORMATTED(6, "(/, ' *** ', A)", {std::string_view("x")});
    EXPECT_EQ(core::console_records(), (R{std::string(12, ' ') + "5  0.5000000     end", "", " *** x"}));

    std::vector<std::string> seen;
    // Once a sink is set, unit 0 records go to it instead of being collected.
    core::set_console_sink([&](std::string_view r) { seen.emplace_back(r); });
    core::UNIT_WRITE_FORMATTED(0, "(A)", {std::string_view("to the sink")});
    // Clearing the sink again keeps later writes from calling a lambda whose captured vector has
    // gone out of scope.
    core::set_console_sink(nullptr);
    EXPECT_EQ(seen, R{"to the sink"});

    // Unit 6 connected to a file writes there.
    core::UNIT_OPEN(6, "unit6.txt");
    // Two values through (I3) give two records by reversion, each written to the file as its own
    // line ending in a newline.
    core::UNIT_WRITE_FORMATTED(6, "(I3)", {int32_t{1}, int32_t{2}});
    core::UNIT_CLOSE(6);
    EXPECT_EQ(read_file("unit6.txt"), "  1\n  2\n");
}

// With a status pointer, a mismatched format only sets a positive status. Without one, the failure
// is thrown as IoFailure, and FORMAT_TO_TEXT throws it as well.
TEST_F(CoreUnitWrite, BadFormatIsAFailedWrite) {
    int status = 0;
    core::UNIT_WRITE_FORMATTED(6, "(I5)", {1.5f}, &status);
    EXPECT_GT(status, 0);
    EXPECT_THROW(core::UNIT_WRITE_FORMATTED(6, "(Z9)", {int32_t{1}}), core_test::IoFailure);
    std::string text;
    EXPECT_THROW(core::FORMAT_TO_TEXT(text, 5, "(I5)", {std::string_view("x")}), core_test::IoFailure);
}

}  // namespace

namespace {

// The exact expansion of a value, as the longest conversion gives it (767 digits after the first
// hold any double), for the check below.
std::string full_expansion(double value) {
    // Holds one digit, the point, 767 digits and an exponent as long as "e-324".
    char buffer[800];
    // With the precision this large, to_chars writes the exact binary value in decimal rather than
    // a shortest round-trip form.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 767);
    std::string text(buffer, r.ptr);
    const std::size_t e = text.find('e');
    // Joins the first digit to the digits after the point, dropping the point itself.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    // Strips trailing zeros, so equal values compare equal however many zeros the conversion
    // printed.
    digits.erase(digits.find_last_not_of('0') + 1);
    // The exponent is raised by one to match the 0.digits form. For example, 133.5 arrives as
    // "1.335e+02" and leaves as "1335e3".
    return digits + "e" + std::to_string(std::stoi(text.substr(e + 1)) + 1);
}

// Every digit of the exact expansion, whatever the value: single-precision values (as the tables
// hold), integers, powers of two, the smallest and largest doubles and random bit patterns.
TEST(CoreDecimalDigits, ExactExpansionOfAnyValue) {
    // Fixed cases include the smallest subnormal, the smallest normal, the largest double and
    // 2^53+1, which rounds on parsing.
    std::vector<double> values = {1.0, 0.5, 3.0, 0.1, 1e-300, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, 133.5, 21.59624, 12345678.0, 9007199254740993.0};
    // Powers of two from 2^-1074 upward in steps of 7 cover subnormal and normal exponents.
    for (int k = -1074; k <= 1023; k += 7) values.push_back(std::ldexp(1.0, k));
    std::mt19937_64 gen(15);
    for (int i = 0; i < 20000; ++i) {
        // Random 64-bit patterns reinterpreted as doubles. NaN and infinity are skipped because
        // they have no expansion.
        uint64_t bits = gen();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
        // A whole number below 10^8, scaled down by up to 2^39 and rounded to float, resembles the
        // single-precision values the tables hold.
        const auto f = static_cast<float>(std::ldexp(static_cast<double>(gen() % 100000000), -static_cast<int>(gen() % 40)));
        values.push_back(f);
    }
    for (const double v : values) {
        const core::detail::Decimal d = core::detail::exact_decimal(v);
        ASSERT_EQ(d.digits + "e" + std::to_string(d.exponent), full_expansion(v)) << v;
        // The sign is checked apart from the digits, because full_expansion takes the absolute
        // value.
        ASSERT_EQ(d.negative, std::signbit(v));
    }
}

}  // namespace

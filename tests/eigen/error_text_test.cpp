// The text and character routines of the error package.

#include <limits>
#include <string>

#include "eigen/error_text.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using namespace eigen;

// Each value comes with a field width. A value that does not fit leaves the field blank, and the
// expected status is how many characters were short: 12345 needs 5 in a width of 3, giving 2, and
// -12 needs 3 in a width of 2, giving 1.
TEST(ErrorText, IntegerToTextAndBack) {
    struct Case {
        int32_t value;
        int width;
        std::string field;
        int32_t status;
    };
    const std::vector<Case> cases = {
        {25, 6, "    25", 0}, {0, 3, "  0", 0}, {-5, 4, "  -5", 0}, {-2147483647 - 1, 14, "   -2147483648", 0},
        {12345, 3, "   ", 2},  {-12, 2, "  ", 1}, {7, 0, "", -1},
    };
    for (const Case& c : cases) {
        std::string field(static_cast<std::size_t>(c.width), ' ');
        // Status starts at 99, which no case expects, so a call that never sets it fails.
        int32_t status = 99;
        INT_TO_TEXT(c.value, field, status);
        EXPECT_EQ(status, c.status) << c.value;
        EXPECT_EQ(field, c.field) << c.value;
    }
    struct Read {
        std::string field;
        int32_t value;
        int32_t status;
    };
    // Blanks may sit between the sign and the digits, and leading zeros are read. "25%ab" reads 25
    // and reports 3, the place of its first non-digit, and one past the int32 range gives -2.
    const std::vector<Read> reads = {
        {"  -  0042", -42, 0}, {"+7", 7, 0}, {"25%ab", 25, 3}, {"    ", 0, 1}, {"", 0, -1}, {"2147483648", 0, -2},
        {"0", 0, 0},
    };
    for (const Read& r : reads) {
        int32_t value = 0, status = 99;
        TEXT_TO_INT(r.field, value, status);
        EXPECT_EQ(status, r.status) << r.field;
        // The value is checked only for a clean read or for one that stops at a bad character, not
        // for a blank or failed field.
        if (status == 0 || status > 1) {
            EXPECT_EQ(value, r.value) << r.field;
        }
    }
}

// Positions are 1-based and 0 means no match. The plain search is case-sensitive, an empty or
// longer pattern finds nothing, and the case-blind comparison ignores trailing blanks.
TEST(ErrorText, SearchesAndComparisons) {
    EXPECT_EQ(TEXT_INDEX("ABCABC", "CA"), 3);
    EXPECT_EQ(TEXT_INDEX("ABC", "c"), 0);
    EXPECT_EQ(TEXT_INDEX("ABC", ""), 0);
    EXPECT_EQ(TEXT_INDEX("AB", "ABC"), 0);
    EXPECT_EQ(TEXT_INDEX_NOCASE("x*I1*%", "*i1*"), 2);
    EXPECT_EQ(TEXT_COMPARE_NOCASE("abc", "ABC  "), 0);
    EXPECT_EQ(TEXT_COMPARE_NOCASE("abc", "abd"), -1);
    EXPECT_EQ(TEXT_COMPARE_NOCASE("abc!", "abc"), 1);
    EXPECT_EQ(TEXT_FIRST_NOT_IN("   7", " "), 4);
    EXPECT_EQ(TEXT_FIRST_NOT_IN("   ", " "), 0);
    EXPECT_EQ(TEXT_FIRST_NOT_IN("", " "), 1);
    // The byte 0xE9 comes back as 233, so codes are read unsigned.
    EXPECT_EQ(CHR_CODE("\xE9"), 233);
    EXPECT_EQ(CHR_UPPER_CODE("q"), 'Q');
    std::string ch;
    CHR_FROM_CODE(ch, -4);
    EXPECT_EQ(ch, std::string(1, '\0'));
    EXPECT_TRUE(IS_NAN(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IS_NAN(std::numeric_limits<double>::infinity()));
}

TEST(ErrorText, MovesAndPads) {
    std::string target = "0123456789";
    int32_t status = 99;
    // Source characters 2 to 4 go to target places 3 to 7, and the two places left over get
    // blanks. Places outside 3 to 7 keep their digits.
    TEXT_MOVE("ABCDEF", 2, 4, target, 3, 7, status);
    EXPECT_EQ(target, "01BCD  789");
    EXPECT_EQ(status, 0);
    TEXT_MOVE("ABCDEF", 1, 6, target, 1, 4, status);
    EXPECT_EQ(target, "ABCDD  789");
    EXPECT_EQ(status, -2);  // two source characters not moved
    TEXT_MOVE("ABC", 0, 2, target, 1, 2, status);
    EXPECT_EQ(status, -2);
    // A target range that runs past the tenth place fails with -1.
    TEXT_MOVE("ABC", 1, 2, target, 9, 12, status);
    EXPECT_EQ(status, -1);
    std::string pad(5, 'x');
    // The copy pads the source with blanks to the target's length, or cuts it to that length.
    TEXT_COPY_PAD("AB", pad);
    EXPECT_EQ(pad, "AB   ");
    std::string cut(2, 'x');
    TEXT_COPY_PAD("ABCD", cut);
    EXPECT_EQ(cut, "AB");
}

}  // namespace
}  // namespace eigen_test

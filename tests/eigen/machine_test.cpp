// Machine constants, units and the option store, with their messages.

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "eigen/machine.h"
#include "eigen/option_store.h"
#include "platform/core/console.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using namespace eigen;
using Machine = EigenTest;
using Lines = std::vector<std::string>;

TEST_F(Machine, DoubleConstantsHaveTheirBitPatterns) {
    // Comparing through std::bit_cast checks each constant's exact representation, which also
    // works for values that == cannot compare as equal.
    const uint64_t bits[] = {0x0010000000000000ULL, 0x7FEFFFFFFFFFFFFFULL, 0x3CA0000000000000ULL,
                             0x3CB0000000000000ULL, 0x3FD34413509F79FFULL, 0x7FF8000000000000ULL,
                             0x7FF0000000000000ULL, 0xFFF0000000000000ULL};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(std::bit_cast<uint64_t>(DMACH(n)), bits[n - 1]) << n;
    // DMACH(4) is also checked against 2^-52 built with ldexp.
    EXPECT_EQ(DMACH(4), std::ldexp(1.0, -52));
    const int32_t ints[] = {32, 4, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(IMACH(n), ints[n - 1]) << n;
}

TEST_F(Machine, DoubleConstantOutsideOneToEightStops) {
    // A stop leaves the error stack as it was. Each case therefore starts from a reset package and
    // empty records, so it sees only its own message.
    for (int n : {0, 9}) {
        reset_error_state();
        core::clear_console_records();
        EXPECT_THROW(DMACH(n), Stopped);
        EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 5 from DMACH.  The argument must be between 1 and 8",
                                    " ***          inclusive. N = " + std::to_string(n)}));
    }
}

TEST_F(Machine, IntegerConstantOutsideOneToTwelveStops) {
    EXPECT_THROW(IMACH(13), Stopped);
    // IMACH breaks its message into more lines than DMACH and ends with an empty record.
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 5 from IMACH.  The argument",
                                " ***          must be between 1 and 12 inclusive.", " ***          N =     13.", ""}));
}

TEST_F(Machine, UnitsCanBeChangedAndABadIndexStops) {
    int32_t u = 0;
    // Before any change, index 3 reads 6 and index 1 reads 5.
    UMACH(3, u);
    EXPECT_EQ(u, 6);
    UMACH(1, u);
    EXPECT_EQ(u, 5);
    int32_t seven = 7;
    // A negative index writes: unit 3 becomes 7, as the next read shows.
    UMACH(-3, seven);
    UMACH(3, u);
    EXPECT_EQ(u, 7);
    int32_t six = 6;
    // Unit 3 is put back to the 6 it held before the change.
    UMACH(-3, six);
    // Index 0 is outside 1 to 3 in absolute value, so the call stops, and the message prints
    // IABS(N).
    EXPECT_THROW(UMACH(0, u), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 5 from UMACH.  The absolute",
                                " ***          value of the index variable must be",
                                " ***          1, 2, or 3.  IABS(N) =      0.", ""}));
}

TEST_F(Machine, CharacterFromCode) {
    EXPECT_EQ(ACHAR(65), "A");
    // 321 - 256 = 65, so the code is taken modulo 256 and gives "A" again.
    EXPECT_EQ(ACHAR(321), "A");
    EXPECT_THROW(ACHAR(-1), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 1 from ACHAR.  The ASCII value must be non-negative while",
                                " ***          I = -1 is given."}));
}

using OptionStore = EigenTest;
// Option 1 alone, and -1, which the test below uses to get option 1's defaults or to store them
// again.
constexpr std::array<int32_t, 1> kFirst{1};
constexpr std::array<int32_t, 1> kFirstDefault{-1};

TEST_F(OptionStore, GetPutAndDefaults) {
    std::array<int32_t, 8> v{};
    // The product name is accepted in lower case, and a get before any put returns the defaults.
    IUMAG("math", 2, IUMAG_GET, 1, kFirst, v);
    EXPECT_EQ(v, (std::array<int32_t, 8>{1, 16, 0, 1, 1, 16, 0, 1}));
    std::array<int32_t, 8> other{2, 32, 2, 32, 2, 32, 2, 32};
    IUMAG("MATH", 2, IUMAG_PUT, 1, kFirst, other);
    IUMAG("MATH", 2, IUMAG_GET, 1, kFirst, v);
    EXPECT_EQ(v, other);
    // Getting through -1 returns the defaults even though other values were put.
    IUMAG("MATH", 2, IUMAG_GET, 1, kFirstDefault, v);
    EXPECT_EQ(v, (std::array<int32_t, 8>{1, 16, 0, 1, 1, 16, 0, 1}));
    // Putting through -1 leaves the defaults stored, as the plain get after zeroing v shows.
    IUMAG("MATH", 2, IUMAG_PUT, 1, kFirstDefault, v);
    v.fill(0);
    IUMAG("MATH", 2, IUMAG_GET, 1, kFirst, v);
    EXPECT_EQ(v, (std::array<int32_t, 8>{1, 16, 0, 1, 1, 16, 0, 1}));
    std::vector<int32_t> many(70);
    const std::array<int32_t, 3> options{7, 85, 56};
    // Three chapter 5 options are read in one call into a 70-entry array, and a few entries are
    // then checked.
    IUMAG("MATH", 5, IUMAG_GET, 3, options, many);
    EXPECT_EQ(many[0], 51);
    EXPECT_EQ(many[19], 70);
    EXPECT_EQ(many[20], 0);
    EXPECT_EQ(many[22], 500);
    EXPECT_TRUE(records().empty());
}

TEST_F(OptionStore, ChapterWithoutOptionsStops) {
    std::array<int32_t, 8> v{};
    // MATH chapter 3 has no options at all, which gives error 4. In the next test, chapter 1
    // exists but its option 1 has no values, which gives error 6.
    EXPECT_THROW(IUMAG("MATH", 3, IUMAG_GET, 1, kFirst, v), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 4 from IUMAG.  No options exist for MATH chapter 3.  Only",
                                " ***          existing options may have values retrieved from or placed into",
                                " ***          them."}));
}

TEST_F(OptionStore, OptionWithoutValuesStops) {
    std::array<int32_t, 8> v{};
    EXPECT_THROW(IUMAG("MATH", 1, IUMAG_GET, 1, kFirst, v), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 6 from IUMAG.  IOPTS(1) = 1 is an invalid MATH chapter 1",
                                " ***          option number."}));
}

TEST_F(OptionStore, BadActionAndProductAreBothReported) {
    std::array<int32_t, 8> v{};
    // Both the action of 5 and the unknown product are reported, action first, before the stop.
    // The message shows only the first four characters of the name, QWER.
    EXPECT_THROW(IUMAG("Qwerty", 2, 5, 1, kFirst, v), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 1 from IUMAG.  IACT must be 1 to get option values or 2",
                                " ***          to put option values.  IACT = 5 is invalid.", "",
                                " *** TERMINAL ERROR 2 from IUMAG.  The product name must be either MATH or",
                                " ***          STAT.  PRODNM = QWER is invalid."}));
}

// A trace count in "MATH" chapter 10 makes the store print what it returns, once per count.
TEST_F(OptionStore, TraceCountPrintsTheValues) {
    // The 1 put into option 1 of chapter 10 is a trace count. The put itself prints the resulting
    // values.
    std::array<int32_t, 1> count{1};
    IUMAG("MATH", 10, IUMAG_PUT, 1, kFirst, count);
    EXPECT_EQ(records(), (Lines{"", " A change (put) was made by IUMAG to option number      1 in MATH",
                                " chapter 10, resulting in the following values for that option:",
                                "             entry number              value",
                                "                        1                  1"}));
    // The records are cleared so the check below sees only what the get prints.
    core::clear_console_records();
    std::array<int32_t, 8> v{};
    IUMAG("MATH", 2, IUMAG_GET, 1, kFirst, v);
    EXPECT_TRUE(records().empty());  // the count was used up by the put
}

}  // namespace
}  // namespace eigen_test

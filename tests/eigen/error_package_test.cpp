// The error stack: composing messages from stored parameters, the travel of errors down the stack,
// and the package's own terminal errors.

#include <limits>
#include <string>
#include <vector>

#include "eigen/error_package.h"
#include "platform/core/console.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using namespace eigen;
using ErrorPackage = EigenTest;
using Lines = std::vector<std::string>;

// The pending text composed by E1MES for a warning (which is not printed at once).
std::string composed(const std::string& templ) {
    E1MES(ERR_WARNING, 1, templ);
    const ErrorState& s = ERROR_STATE();
    const std::string text = s.message.substr(0, static_cast<std::size_t>(s.message_length));
    E1MES(ERR_WARNING, 0, "");  // drops it again
    return text;
}

TEST_F(ErrorPackage, PlaceholdersTakeTheStoredParameters) {
    E1PSH("COMPOSER ");
    ERR_STORE_INT(1, 25);
    EXPECT_EQ(composed("N = %(i1), M = %(I2), zero %(I0), letter %(B1)."),
              ".  N = 25, M = %(I2), zero %(I0), letter %(B1).");
    ERR_STORE_INT(1, -5);
    ERR_STORE_INT(1, 6);
    EXPECT_EQ(composed("%(I1)"), ".  -5");  // the first store under a key wins
    ERR_STORE_TEXT(2, "ABC   ");
    EXPECT_EQ(composed("[%(L2)]"), ".  [ABC]");
    ERR_STORE_TEXT(-2, "ABC   ");
    EXPECT_EQ(composed("[%(L2)]"), ".  [ABC   ]");
    ERR_STORE_TEXT(3, "   ");
    EXPECT_EQ(composed("[%(L3)]"), ".  [ ]");
    ERR_STORE_REAL(1, 150.25);
    EXPECT_EQ(composed("%(D1)"), ".  1.502500000000000D+02");
    ERR_STORE_REAL(1, 0.0);
    EXPECT_EQ(composed("%(D1)"), ".  0.000000000000000D+00");
    ERR_STORE_INT(0, 3);
    ERR_STORE_INT(10, 3);
    EXPECT_EQ(composed("%(I0)%(I1)"), ".  %(I0)%(I1)");  // indices outside 1..9 are not stored
    EXPECT_EQ(ERROR_STATE().parameter_length, 1);
    E1POP("COMPOSER ");
    EXPECT_TRUE(records().empty());
}

TEST_F(ErrorPackage, ParameterEntriesHaveTheirStoredForm) {
    ERR_STORE_INT(1, 25);
    ERR_STORE_TEXT(-2, "AB ");
    const ErrorState& s = ERROR_STATE();
    EXPECT_EQ(s.parameters.substr(0, static_cast<std::size_t>(s.parameter_length)), "*I1*2%25*L2*3%AB ");
}

// A parameter that does not fit the 300-character buffer is dropped; its placeholder stays.
TEST_F(ErrorPackage, FullParameterBufferDropsTheParameter) {
    E1PSH("COMPOSER ");
    ERR_STORE_TEXT(1, std::string(255, 'x'));
    ERR_STORE_TEXT(2, std::string(40, 'y'));
    const std::string text = composed("%(L2)|%(L1)");
    EXPECT_EQ(text.substr(0, 9), ".  %(L2)|");
    EXPECT_EQ(text.size(), 9u + 255u);
    E1POP("COMPOSER ");
}

TEST_F(ErrorPackage, ComposedTextStopsAt1024Characters) {
    E1PSH("COMPOSER ");
    ERR_STORE_TEXT(1, std::string(255, 'x'));
    std::string templ;
    for (int k = 0; k < 5; ++k) templ += "%(L1)";
    templ += "tail";
    const std::string text = composed(templ);
    EXPECT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(1020), "xxxx");
    E1POP("COMPOSER ");
}

TEST_F(ErrorPackage, CodeZeroDropsAndBlankTextPrintsThePending) {
    E1PSH("ROUTINE ");
    E1MES(ERR_WARNING, 2, "Pending text.");
    E1MES(ERR_TERMINAL, -1, " ");  // type 5, code kept, no new text: printed at once
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 2 from ROUTINE.  Pending text."}));
    core::clear_console_records();
    E1MES(ERR_WARNING, 3, "Dropped.");
    E1MES(ERR_WARNING, 0, "Also dropped.");
    EXPECT_EQ(ERROR_STATE().message_length, 0);
    E1MES(0, -1, "");
    E1POP("ROUTINE");  // differs only by the trailing blank
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(N1RTY(1), 0);  // what the popped routine left: nothing
    EXPECT_EQ(ERROR_STATE().types[3], -1);  // the level above it is cleared
}

TEST_F(ErrorPackage, PopWithAnotherNameStops) {
    E1PSH("DEVCRG ");
    EXPECT_THROW(E1POP("DEPIRG "), Stopped);
    EXPECT_EQ(records(),
              (Lines{"", " *** TERMINAL ERROR 2 from DEVCRG.  Error condition in E1POP.  DEPIRG does",
                     " ***          not match the name DEVCRG in the stack."}));
}

TEST_F(ErrorPackage, PopOfTheEmptyStackStops) {
    EXPECT_THROW(E1POP("LONELY "), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 1 from E1POP.  Error condition in E1POP.  Cannot pop from",
                                " ***          LONELY because stack is empty."}));
}

TEST_F(ErrorPackage, FiftiethPushStops) {
    for (int k = 2; k <= 50; ++k) E1PSH("R" + std::to_string(k));
    EXPECT_EQ(ERROR_STATE().level, 50);
    EXPECT_THROW(E1PSH("ONE_TOO_MANY"), Stopped);
    const Lines lines = records();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], " *** TERMINAL ERROR 1 from R50.  Error condition in E1PSH.  Push would cause");
    EXPECT_EQ(lines[2], " ***          stack level to exceed 50. ");
    EXPECT_EQ(lines.size(), 3u + 3u + 50u);  // the traceback lists all 50 levels
    EXPECT_EQ(lines.back(), "     USER                                 0           0");
}

TEST_F(ErrorPackage, QueryOutsideZeroOrOneStops) {
    E1PSH("ASKER ");
    EXPECT_THROW(N1RTY(2), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 1 from ASKER.  The argument passed to N1RTY must be 0 or",
                                " ***          1."}));
}

// Errors travel down one level per pop; level 1 keeps the last one.
TEST_F(ErrorPackage, TypesAndCodesTravelDown) {
    E1PSH("OUTER ");
    E1PSH("INNER ");
    E1MES(ERR_ALERT, 6, "An alert.");
    E1POP("INNER ");
    EXPECT_EQ(N1RTY(0), ERR_ALERT);
    EXPECT_EQ(N1RCD(0), 6);
    E1POP("OUTER ");
    EXPECT_EQ(N1RTY(0), ERR_ALERT);
    EXPECT_TRUE(records().empty());  // alerts are never printed
    E1PSH("OTHER ");
    E1MES(ERR_NOTE, 1, "A note.");
    E1POP("OTHER ");
    EXPECT_EQ(N1RTY(0), ERR_ALERT);  // notes do not travel
}

TEST_F(ErrorPackage, ImmediateFatalStopsAtItsPopFromLevelTwo) {
    E1PSH("CALLED ");
    E1MES(ERR_FATAL_IMMEDIATE, 3, "At once.");
    EXPECT_EQ(records(), (Lines{"", " *** FATAL    ERROR 3 from CALLED.  At once."}));
    EXPECT_THROW(E1POP("CALLED "), Stopped);
}

TEST_F(ErrorPackage, ImmediateWarningGoesOn) {
    E1PSH("CALLED ");
    E1MES(ERR_WARNING_IMMEDIATE, 3, "At once.");
    E1POP("CALLED ");
    EXPECT_EQ(records(), (Lines{"", " *** WARNING  ERROR 3 from CALLED.  At once."}));
}

}  // namespace
}  // namespace eigen_test

// The message printer on unit 6, byte for byte: the entry points' terminal error, a traceback, the
// fatal non-convergence, warnings, and the line-breaking rules.

#include <limits>
#include <vector>

#include "eigen/entry_points.h"
#include "eigen/error_package.h"
#include "eigen/pipeline.h"
#include "platform/core/console.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using Printer = EigenTest;
using Lines = std::vector<std::string>;

TEST_F(Printer, OrderZeroOnDevcrgIsTerminal) {
    double a = 0.0;
    Complex values[1], vectors[1];
    EXPECT_THROW(eigen::DEVCRG(0, &a, 1, values, vectors, 1), Stopped);
    EXPECT_EQ(records(), (Lines{"",
                                " *** TERMINAL ERROR 1 from DEVCRG.  The argument N = 0.  The order of the",
                                " ***          matrix must be at least 1. "}));
}

TEST_F(Printer, ErrorBelowLevelTwoAddsTheTraceback) {
    double a = 0.0;
    Complex values[1], vectors[1];
    double work[8] = {};
    int32_t iwork[1] = {};
    eigen::E1PSH("DEVCRG ");
    EXPECT_THROW(eigen::DE8CRG(-3, &a, 1, values, vectors, 1, work, work, work, iwork), Stopped);
    EXPECT_EQ(records(),
              (Lines{"",
                     " *** TERMINAL ERROR 1 from DE8CRG.  The argument N = -3.  The order of the",
                     " ***          matrix must be at least 1. ",
                     "     Here is a traceback of subprogram calls in reverse order:",
                     "     Routine name                    Error type  Error code",
                     "     ------------                    ----------  ----------",
                     "     DE8CRG                               5           1    (Called internally)",
                     "     DEVCRG                               0           0",
                     "     USER                                 0           0"}));
}

// A matrix with a NaN never shows a negligible subdiagonal entry: after 50 iterations for one
// eigenvalue the iteration gives up, and DEVCRG prints the fatal error under its own name.
TEST_F(Printer, NonConvergenceIsFatalAfterFiftyIterations) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Matrix m = from_rows("NaN inside", {{1, 2, 3, 4}, {4, nan, 6, 1}, {7, 8, 9, 2}, {1, 3, 5, 7}});
    std::vector<Complex> values(4), vectors(16);
    EXPECT_THROW(eigen::DEVCRG(4, m.a.data(), 4, values.data(), vectors.data(), 4), Stopped);
    EXPECT_EQ(records(), (Lines{"",
                                " *** FATAL    ERROR 1 from DEVCRG.  The iteration for the eigenvalues did not",
                                " ***          converge after 50 iterations."}));
}

TEST_F(Printer, ZeroMatrixWarningOfTheIndexIsPrintedUnderDepirg) {
    const Matrix m = zeros("zero", 3);
    const Eigensystem e = devcrg(m);
    const double index = eigen::DEPIRG(3, 3, m.a.data(), 3, e.values.data(), e.vectors.data(), 3);
    EXPECT_EQ(index, std::numeric_limits<double>::max());
    EXPECT_EQ(records(), (Lines{"", " *** WARNING  ERROR 3 from DEPIRG.  The argument matrix A is zero."}));
}

// A warning recorded at level 3 travels down and is printed when the routine the program called
// returns, under that routine's name and with the code it received.
TEST_F(Printer, WarningIsPrintedWhenPoppedFromLevelTwo) {
    eigen::E1PSH("OUTER ");
    eigen::E1PSH("INNER ");
    eigen::ERR_STORE_INT(1, 7);
    eigen::E1MES(eigen::ERR_WARNING, 4, "Something small about %(I1).");
    eigen::E1POP("INNER ");
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(eigen::N1RTY(0), eigen::ERR_WARNING);
    EXPECT_EQ(eigen::N1RCD(0), 4);
    eigen::E1POP("OUTER");
    EXPECT_EQ(records(), (Lines{"", " *** WARNING  ERROR 4 from OUTER.  Something small about 7."}));
}

// Breaks: at the last blank that fits (a double blank loses one more), at "%/" (which is not
// printed, and the blanks after it stay), and inside a word that has no blank.
TEST_F(Printer, LongMessagesBreakAtBlanksAndAtTheBreakMark) {
    struct Case {
        std::string text;
        Lines lines;
    };
    const std::string word70(70, 'x');
    const std::string first = " *** WARNING  ERROR 1 from DRIVER.  ";  // the name's first letter raised
    auto more = [](const std::string& text) { return " ***" + std::string(10, ' ') + text; };
    const std::vector<Case> cases = {
        {"First part%/  second part", {"", first + "First part", more("  second part")}},
        {"Alpha beta gamma delta epsilon zeta eta theta.  Iota kappa lambda mu nu xi omicron pi rho sigma.",
         {"", first + "Alpha beta gamma delta epsilon zeta eta",
          more("theta.  Iota kappa lambda mu nu xi omicron pi rho sigma.")}},
        {"Alpha beta gamma delta epsilon zeta etas.  Iota kappa",
         {"", first + "Alpha beta gamma delta epsilon zeta etas.", more("Iota kappa")}},
        {"Word " + word70, {"", first + "Word", more(word70.substr(0, 64)), more(word70.substr(64))}},
    };
    for (const Case& c : cases) {
        reset_error_state();
        core::clear_console_records();
        eigen::E1PSH("dRIVER ");
        eigen::E1MES(eigen::ERR_WARNING, 1, c.text);
        eigen::E1POP("dRIVER ");
        EXPECT_EQ(records(), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace eigen_test

namespace eigen_test {
namespace {

// Both leading dimensions too small: both errors are printed (from below DEVCRG, so with the
// traceback), the one of LDA first, and the program stops.
TEST_F(Printer, BothLeadingDimensionErrorsAreReported) {
    const Matrix m = random_dense(3, 3);
    std::vector<Complex> values(3), vectors(9);
    EXPECT_THROW(eigen::DEVCRG(3, m.a.data(), 2, values.data(), vectors.data(), 1), Stopped);
    std::vector<std::string> headers;
    for (const std::string& line : records())
        if (line.rfind(" *** TERMINAL", 0) == 0) headers.push_back(line.substr(0, 34));
    EXPECT_EQ(headers, (Lines{" *** TERMINAL ERROR 2 from DE8CRG.", " *** TERMINAL ERROR 3 from DE8CRG."}));
}

// Work storage that cannot be had is a terminal error; the double blank at the break is not carried
// onto the next line.
TEST_F(Printer, StorageThatCannotBeAllocatedIsTerminal) {
    double a = 1.0;
    Complex c;
    EXPECT_THROW(eigen::DEVCRG(200000, &a, 200000, &c, &c, 200000), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 2 from DEVCRG.  The required storage cannot be allocated.",
                                " ***          The specified N may be too large, where N = 200000."}));
}

}  // namespace
}  // namespace eigen_test

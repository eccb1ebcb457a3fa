// DEPIRG: the performance index of the eigenpairs, its warnings and its argument errors.

#include <cmath>
#include <limits>
#include <vector>

#include "eigen/entry_points.h"
#include "eigen/machine.h"
#include "platform/core/formats.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using PerformanceIndex = EigenTest;
using Lines = std::vector<std::string>;

double index_of(const Matrix& m, const Eigensystem& e) {
    return eigen::DEPIRG(m.n, m.n, m.a.data(), m.n, e.values.data(), e.vectors.data(), m.n);
}

// The poor-index warning with the value as the D format writes it.
Lines poor_index_lines(double value) {
    std::string text;
    core::FORMAT_TO_TEXT(text, 24, value == 0.0 || std::isnan(value) ? "(D24.15)" : "(1PD24.15)", {value});
    text = text.substr(text.find_first_not_of(' '));
    const std::string rest = text + ".  A value greater than 100 is considered poor.";
    const std::size_t cut = rest.rfind(' ', 64);
    return {"", " *** WARNING  ERROR 1 from DEPIRG.  The performance index =",
            " ***          " + rest.substr(0, cut), " ***          " + rest.substr(cut + 1)};
}

TEST_F(PerformanceIndex, OrderOneIsExact) {
    const Matrix m = from_rows("one", {{0.7}});
    EXPECT_EQ(index_of(m, devcrg(m)), 0.0);
    EXPECT_TRUE(records().empty());
}

TEST_F(PerformanceIndex, ComputedEigensystemsAreGood) {
    for (const Matrix& m : {random_dense(12, 1), random_rates(55, 2), cycle(55, 0.9), random_dense(50, 3)}) {
        const double p = index_of(m, devcrg(m));
        EXPECT_LT(p, 1.0) << m.name;
    }
    EXPECT_TRUE(records().empty());
}

TEST_F(PerformanceIndex, PerturbedVectorIsPoorAndWarned) {
    const Matrix m = random_dense(6, 4);
    Eigensystem e = devcrg(m);
    e.vectors[2] += 1e-6;
    const double p = index_of(m, e);
    EXPECT_GT(p, 100.0);
    EXPECT_EQ(records(), poor_index_lines(p));
}

// With A = (1), x = (1) and l = 1 - k eps, the index is exactly k / 10: 100 passes, 100.1 does not.
TEST_F(PerformanceIndex, ExactlyOneHundredPasses) {
    const double a = 1.0;
    const Complex x(1.0, 0.0);
    const double eps = eigen::DMACH(4);
    const Complex at_limit(1.0 - 1000.0 * eps, 0.0);
    EXPECT_EQ(eigen::DEPIRG(1, 1, &a, 1, &at_limit, &x, 1), 100.0);
    EXPECT_TRUE(records().empty());
    const Complex above(1.0 - 1001.0 * eps, 0.0);
    const double p = eigen::DEPIRG(1, 1, &a, 1, &above, &x, 1);
    EXPECT_GT(p, 100.0);
    EXPECT_EQ(records(), poor_index_lines(p));
}

// A quotient that is not a number is a poor index, also when a later pair is good.
TEST_F(PerformanceIndex, NotANumberCountsAsPoor) {
    const Matrix m = from_rows("diagonal", {{2, 0}, {0, 1}});
    Eigensystem e = devcrg(m);
    e.vectors[0] = Complex(std::numeric_limits<double>::quiet_NaN(), 0.0);
    const double p = index_of(m, e);
    EXPECT_TRUE(std::isnan(p));
    EXPECT_EQ(records(), (Lines{"", " *** WARNING  ERROR 1 from DEPIRG.  The performance index = NaN.  A value",
                                " ***          greater than 100 is considered poor."}));
}

TEST_F(PerformanceIndex, ZeroVectorIsWarned) {
    const Matrix m = from_rows("diagonal", {{2, 0}, {0, 1}});
    Eigensystem e = devcrg(m);
    e.vectors[2] = e.vectors[3] = 0.0;
    EXPECT_EQ(index_of(m, e), std::numeric_limits<double>::max());
    EXPECT_EQ(records(), (Lines{"", " *** WARNING  ERROR 2 from DEPIRG.  Eigenvector number 2 is zero."}));
}

TEST_F(PerformanceIndex, OrderZeroIsTerminal) {
    double a = 0.0;
    Complex c;
    EXPECT_THROW(eigen::DEPIRG(0, 0, &a, 1, &c, &c, 1), Stopped);
    EXPECT_EQ(records(), (Lines{"", " *** TERMINAL ERROR 1 from DEPIRG.  The argument N = 0.  The order of the",
                                " ***          matrix must be at least 1."}));
}

// All three argument checks are made and printed (with the traceback: DE2IRG runs below DEPIRG)
// before the program stops.
TEST_F(PerformanceIndex, EveryBadArgumentIsReportedBeforeTheStop) {
    const Matrix m = random_dense(3, 9);
    const Eigensystem e = devcrg(m);
    EXPECT_THROW(eigen::DEPIRG(3, 4, m.a.data(), 2, e.values.data(), e.vectors.data(), 1), Stopped);
    int headers = 0;
    for (const std::string& line : records()) {
        if (line.rfind(" *** TERMINAL ERROR", 0) == 0) ++headers;
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(records()[1], " *** TERMINAL ERROR 2 from DE2IRG.  The argument LDA = 2.  The leading");
}

}  // namespace
}  // namespace eigen_test

// DEVCRG against LAPACK's dgeev over one table of matrices, the output conventions, and the cases
// with a known answer.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "eigen/entry_points.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

double frobenius(const Matrix& m) {
    double s = 0.0;
    for (double v : m.a) s += v * v;
    return std::sqrt(s);
}

// The modulus as the library sorts by it.
double modulus(const Complex& c) { return std::sqrt(c.real() * c.real() + c.imag() * c.imag()); }

class ReferenceTable : public EigenTest, public ::testing::WithParamInterface<Matrix> {};

// Every eigenvalue of dgeev is matched by one of DEVCRG's, each used once.
TEST_P(ReferenceTable, EigenvaluesAgreeWithDgeevAsMultisets) {
    const Matrix& m = GetParam();
    const Eigensystem ours = devcrg(m);
    const Eigensystem ref = dgeev(m);
    const double tol = 1e-9 * std::max(1.0, frobenius(m));
    std::vector<bool> used(ours.values.size(), false);
    for (const Complex& mu : ref.values) {
        std::size_t best = ours.values.size();
        for (std::size_t k = 0; k < ours.values.size(); ++k)
            if (!used[k] && (best == ours.values.size() || std::abs(ours.values[k] - mu) < std::abs(ours.values[best] - mu)))
                best = k;
        ASSERT_LT(best, ours.values.size());
        EXPECT_LE(std::abs(ours.values[best] - mu), tol) << m.name << " eigenvalue " << mu;
        used[best] = true;
    }
    EXPECT_LE(largest_residual(m, ours), 1e-10 * std::max(1.0, frobenius(m))) << m.name;
    EXPECT_TRUE(records().empty()) << m.name;
}

// Decreasing modulus, unit length, largest component real and positive, pairs adjacent with the
// positive imaginary part first when no other eigenvalue shares their modulus.
TEST_P(ReferenceTable, OutputFollowsTheConventions) {
    const Matrix& m = GetParam();
    const int n = m.n;
    const Eigensystem e = devcrg(m);
    // Ties to the last bit may be reordered by the pairing step, which takes positions j, j + 1 as a
    // pair whenever the imaginary part at j is not zero.
    for (int j = 1; j < n; ++j)
        EXPECT_GE(modulus(e.values[j - 1]) * (1.0 + 1e-14), modulus(e.values[j])) << m.name << " " << j;
    for (int j = 1; j <= n; ++j) {
        double norm = 0.0;
        int k = 1;
        for (int i = 1; i <= n; ++i) {
            norm += std::norm(e.vector(i, j, n));
            if (std::abs(e.vector(i, j, n)) > std::abs(e.vector(k, j, n)) * (1.0 + 1e-14)) k = i;
        }
        EXPECT_NEAR(std::sqrt(norm), 1.0, 1e-14) << m.name << " vector " << j;
        bool has_real_positive_largest = false;
        for (int i = 1; i <= n; ++i) {
            const Complex c = e.vector(i, j, n);
            if (c.imag() == 0.0 && c.real() > 0.0 && std::abs(c) >= std::abs(e.vector(k, j, n)) * (1.0 - 1e-14))
                has_real_positive_largest = true;
        }
        EXPECT_TRUE(has_real_positive_largest) << m.name << " vector " << j;
    }
    for (int j = 1; j <= n; ++j) {
        const Complex l = e.values[j - 1];
        if (l.imag() == 0.0) continue;
        int sharing = 0;
        for (const Complex& o : e.values) sharing += std::fabs(modulus(o) - modulus(l)) <= 1e-14 * modulus(l) ? 1 : 0;
        if (sharing != 2) continue;
        if (l.imag() > 0.0) {
            ASSERT_LT(j, n) << m.name;
            EXPECT_EQ(e.values[j], std::conj(l)) << m.name << " pair at " << j;
        } else {
            ASSERT_GT(j, 1) << m.name;
            EXPECT_EQ(e.values[j - 2], std::conj(l)) << m.name << " pair at " << j;
        }
    }
}

// The vectors agree with dgeev's brought to the same convention; where the largest component is not
// unique to rounding (as in the cycles) they agree up to the phase.
TEST_P(ReferenceTable, EigenvectorsAgreeWithDgeev) {
    const Matrix& m = GetParam();
    const int n = m.n;
    const Eigensystem ours = devcrg(m);
    const Eigensystem ref = dgeev(m);
    for (int j = 1; j <= n; ++j) {
        const Complex l = ours.values[j - 1];
        int r = 0;
        double gap = std::numeric_limits<double>::max();
        for (int k = 0; k < n; ++k)
            if (std::abs(ref.values[k] - l) < std::abs(ref.values[r] - l)) r = k;
        for (int k = 0; k < n; ++k)
            if (k != r) gap = std::min(gap, std::abs(ref.values[k] - ref.values[r]));
        if (gap < 1e-6) continue;  // a multiple eigenvalue has no unique vector
        Complex inner = 0.0;
        double top = 0.0;
        double second = 0.0;
        for (int i = 1; i <= n; ++i) {
            const Complex v = ref.vector(i, r + 1, n);
            inner += std::conj(v) * ours.vector(i, j, n);
            const double a = std::abs(v);
            if (a > top) {
                second = top;
                top = a;
            } else {
                second = std::max(second, a);
            }
        }
        EXPECT_NEAR(std::abs(inner), 1.0, 1e-9) << m.name << " vector " << j;
        if (top - second < 1e-8) continue;
        double diff = 0.0;
        for (int i = 1; i <= n; ++i) diff = std::max(diff, std::abs(ref.vector(i, r + 1, n) - ours.vector(i, j, n)));
        EXPECT_LE(diff, 1e-8) << m.name << " vector " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, ReferenceTable, ::testing::ValuesIn(reference_table()),
                         [](const ::testing::TestParamInfo<Matrix>& info) {
                             std::string s = std::to_string(info.index) + "_" + info.param.name;
                             for (char& c : s)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return s;
                         });

using KnownAnswers = EigenTest;

// Defective and nilpotent matrices: the eigenvalues are ill-conditioned, so they are checked by the
// residual and by their size.
TEST_F(KnownAnswers, DefectiveAndNilpotentMatricesHaveSmallResiduals) {
    struct Case {
        Matrix m;
        Complex value;
        double tol;
    };
    const std::vector<Case> cases = {
        {from_rows("defective", {{1, 1}, {-1, 3}}), 2.0, 1e-7},
        {from_rows("nilpotent 2", {{1, 1}, {-1, -1}}), 0.0, 1e-7},
        {from_rows("nilpotent rank one", {{3, 0, -1}, {6, 0, -2}, {9, 0, -3}}), 0.0, 1e-7},
        {from_rows("jordan 3", {{2, 1, 0}, {0, 2, 1}, {1e-30, 0, 2}}), 2.0, 1e-7},
    };
    for (const Case& c : cases) {
        const Eigensystem e = devcrg(c.m);
        EXPECT_LE(largest_residual(c.m, e), 1e-12 * std::max(1.0, frobenius(c.m))) << c.m.name;
        for (const Complex& l : e.values) EXPECT_LE(std::abs(l - c.value), c.tol) << c.m.name;
    }
}

TEST_F(KnownAnswers, ZeroMatrixGivesZeroEigenvaluesAndUnitVectorsInOrder) {
    const Matrix m = zeros("zero", 5);
    const Eigensystem e = devcrg(m);
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(e.values[j - 1], Complex(0.0, 0.0));
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(e.vector(i, j, 5), Complex(i == j ? 1.0 : 0.0, 0.0)) << i << "," << j;
    }
}

TEST_F(KnownAnswers, OrderOneGivesTheEntryAndTheUnitVector) {
    for (double a : {0.7, 0.0, -3.5}) {
        const Eigensystem e = devcrg(from_rows("one", {{a}}));
        EXPECT_EQ(e.values[0], Complex(a, 0.0));
        EXPECT_EQ(e.vectors[0], Complex(1.0, 0.0));
    }
}

TEST_F(KnownAnswers, ThreeStageCycleHasModulusPointNineThroughout) {
    const Eigensystem e = devcrg(cycle(3, 0.9));
    int real = 0;
    for (const Complex& l : e.values) {
        EXPECT_NEAR(std::abs(l), 0.9, 1e-15);
        if (l.imag() == 0.0) {
            ++real;
            EXPECT_NEAR(l.real(), 0.9, 1e-15);
        } else {
            EXPECT_NEAR(std::abs(l.imag()), 0.9 * std::sqrt(3.0) / 2.0, 1e-15);
        }
    }
    EXPECT_EQ(real, 1);
}

TEST_F(KnownAnswers, RotationBlockIsAConjugatePair) {
    const Eigensystem e = devcrg(from_rows("rotation", {{0, -1}, {1, 0}}));
    EXPECT_EQ(e.values[0], Complex(0.0, 1.0));
    EXPECT_EQ(e.values[1], Complex(0.0, -1.0));
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(e.vector(i, 2, 2), std::conj(e.vector(i, 1, 2)));
}

// A rate matrix whose QR iteration deflates a trailing 2 x 2 block with every entry exactly zero:
// the block is taken as triangular instead of rotating by 0 / 0.
TEST_F(KnownAnswers, AllZeroTrailingBlockGivesVectorsWithoutNaN) {
    const Matrix m = from_rows("zero block", {{0, 0, 0, .5, .5},
                                              {0, 0, .5, 0, 0},
                                              {0, 0, 0, .5, .5},
                                              {.5, 0, 0, 0, 0},
                                              {0, 1, 0, 0, 0}});
    const Eigensystem e = devcrg(m);
    for (const Complex& c : e.vectors) {
        EXPECT_FALSE(std::isnan(c.real()) || std::isnan(c.imag()));
    }
    for (const Complex& c : e.values) EXPECT_FALSE(std::isnan(c.real()) || std::isnan(c.imag()));
    EXPECT_LE(largest_residual(m, e), 1e-12);
    const Eigensystem ref = dgeev(m);
    std::vector<double> a, b;
    for (const Complex& c : e.values) a.push_back(std::abs(c));
    for (const Complex& c : ref.values) b.push_back(std::abs(c));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-12);
    EXPECT_TRUE(records().empty());
}

// Inputs that are not finite, or whose sums overflow, end (returning or stopping) instead of
// looping: the zero-pivot replacement of the back-substitution and the balancing are bounded.
TEST_F(KnownAnswers, NonFiniteAndOverflowingInputsEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Matrix> cases = {
        from_rows("repeated diagonal with NaN above", {{1, nan}, {0, 1}}),
        from_rows("complex pair with NaN above", {{0, -1, nan}, {1, 0, 1}, {0, 0, 0}}),
        from_rows("column sums overflow", {{0, 1, 1}, {1e308, 0, 1}, {1e308, 1, 0}}),
        from_rows("two equal pairs below a NaN row",
                  {{2, 1, nan, 1, 1}, {0, 0, -1, 1, 0}, {0, 1, 0, 0, 1}, {0, 0, 0, 0, -1}, {0, 0, 0, 1, 0}}),
    };
    for (const Matrix& m : cases) {
        const auto start = std::chrono::steady_clock::now();
        try {
            devcrg(m);
        } catch (const Stopped&) {
            reset_error_state();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << m.name;
    }
}

// The caller's matrix is only read: A can go on to DEPIRG.
TEST_F(KnownAnswers, CallersMatrixIsUnchanged) {
    const Matrix m = random_rates(16, 7);
    Matrix copy = m;
    devcrg(copy);
    EXPECT_EQ(copy.a, m.a);
}

}  // namespace
}  // namespace eigen_test

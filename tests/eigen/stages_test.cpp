// The stages of the pipeline on their own: balancing, Hessenberg reduction and accumulation, the
// QR iteration.

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "eigen/balance.h"
#include "eigen/hessenberg.h"
#include "eigen/option_store.h"
#include "eigen/pipeline.h"
#include "eigen/qr_iteration.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using Balancing = EigenTest;

// The off-diagonal row and column norms start at 256 against 1. A factor of 16 on index 1 makes
// both off-diagonal entries 16, which gives a = (1, 16, 16, 1). No row or column is isolated, so
// low = 1 and igh = 2.
TEST_F(Balancing, BadlyScaledMatrixIsScaledByPowersOfSixteen) {
    Matrix m = from_rows("badly scaled", {{1, 256}, {1, 1}});
    std::vector<double> scale(2);
    int32_t low = 0, igh = 0;
    eigen::De9crg(2, low, igh, m.a.data(), 2, scale.data());
    EXPECT_EQ(low, 1);
    EXPECT_EQ(igh, 2);
    EXPECT_EQ(scale, (std::vector<double>{16, 1}));
    EXPECT_EQ(m.a, (std::vector<double>{1, 16, 16, 1}));
}

// With every row isolated, the scale entries hold positions instead of factors. Here each holds
// its own index, so no row was exchanged and the matrix is left untouched.
TEST_F(Balancing, TriangularMatricesIsolateEveryRow) {
    for (const Matrix& original : {from_rows("upper", {{1, 2, 3}, {0, 4, 5}, {0, 0, 6}}), zeros("zero", 3),
                                   from_rows("one", {{5}})}) {
        Matrix m = original;
        std::vector<double> scale(static_cast<std::size_t>(m.n));
        int32_t low = 0, igh = 0;
        eigen::De9crg(m.n, low, igh, m.a.data(), m.n, scale.data());
        EXPECT_EQ(low, 1) << m.name;
        EXPECT_EQ(igh, 1) << m.name;
        for (int j = 1; j <= m.n; ++j) EXPECT_EQ(scale[static_cast<std::size_t>(j - 1)], j) << m.name;
        EXPECT_EQ(m.a, original.a) << m.name;
    }
}

// A row without off-diagonal entries goes to the bottom, a column without them to the left, and
// the back-transformation turns eigenvectors of the balanced matrix into those of the original.
TEST_F(Balancing, IsolationAndBackTransformation) {
    // Row 2 has only its diagonal 5 and is moved to the bottom. After that, column 3 has only its
    // diagonal 2 among the remaining rows.
    const Matrix original = from_rows("isolating", {{1, 2, 0, 3}, {0, 5, 0, 0}, {4, 1, 2, 1}, {1, 0, 0, 3}});
    Matrix m = original;
    std::vector<double> scale(4);
    int32_t low = 0, igh = 0;
    eigen::De9crg(4, low, igh, m.a.data(), 4, scale.data());
    EXPECT_EQ(igh, 3);  // row 2 isolates (eigenvalue 5)
    EXPECT_EQ(low, 2);  // then column 3 (eigenvalue 2)
    // Below the diagonal, every entry in a row past igh or a column before low must be zero.
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j < i; ++j)
            if (i > igh || j < low) {
                EXPECT_EQ(m(i, j), 0.0) << i << "," << j;
            }
    // The back-transformation is checked through the full pipeline's residual on the unbalanced
    // matrix.
    const Eigensystem e = devcrg(original);
    EXPECT_LE(largest_residual(original, e), 1e-13);
}

using Hessenberg = EigenTest;

// The subdiagonal column of step 2 holds one nonzero, so the reflection only flips the sign of
// index 2. This makes Z = diag(1, -1, 1), and every entry in row 2 or column 2 except (2, 2)
// changes sign.
TEST_F(Hessenberg, AlreadyHessenbergBlockChangesSigns) {
    Matrix m = from_rows("hessenberg", {{1, 2, 3}, {4, 5, 6}, {0, 7, 8}});
    const Matrix before = m;
    std::vector<double> ort(3), z(9);
    eigen::Deacrg(3, 1, 3, m.a.data(), 3, ort.data());
    eigen::Debcrg(3, 1, 3, m.a.data(), 3, ort.data(), z.data());
    EXPECT_EQ(m(2, 1), -before(2, 1));
    EXPECT_EQ(m(2, 2), before(2, 2));
    EXPECT_EQ(m(2, 3), -before(2, 3));
    EXPECT_EQ(m(1, 2), -before(1, 2));
    EXPECT_EQ(m(3, 2), -before(3, 2));
    EXPECT_EQ(z, (std::vector<double>{1, 0, 0, 0, -1, 0, 0, 0, 1}));
}

// For an order-2 block there is no entry below the subdiagonal to eliminate, so A stays as it was
// and Z is the identity.
TEST_F(Hessenberg, SmallBlocksAreLeftAlone) {
    Matrix m = from_rows("two", {{1, 2}, {3, 4}});
    const Matrix before = m;
    std::vector<double> ort(2), z(4);
    eigen::Deacrg(2, 1, 2, m.a.data(), 2, ort.data());
    eigen::Debcrg(2, 1, 2, m.a.data(), 2, ort.data(), z.data());
    EXPECT_EQ(m.a, before.a);
    EXPECT_EQ(z, (std::vector<double>{1, 0, 0, 1}));
}

// Z is orthogonal and Z H Z' gives back the matrix; a column below the diagonal that is already
// zero is skipped.
TEST_F(Hessenberg, ReductionIsAnOrthogonalSimilarity) {
    Matrix m = random_dense(9, 17);
    // Column 1 is already zero below the diagonal, so the first reduction step has nothing to do.
    for (int i = 2; i <= 9; ++i) m(i, 1) = 0.0;
    const Matrix before = m;
    std::vector<double> ort(9), z(81);
    eigen::Deacrg(9, 1, 9, m.a.data(), 9, ort.data());
    EXPECT_EQ(ort[1], 0.0);  // step 2 is skipped
    eigen::Debcrg(9, 1, 9, m.a.data(), 9, ort.data(), z.data());
    // Z is stored column by column with leading dimension 9.
    auto Z = [&](int i, int j) { return z[static_cast<std::size_t>((i - 1) + (j - 1) * 9)]; };
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) {
            double dot = 0.0, back = 0.0;
            // The columns of Z must be orthonormal.
            for (int k = 1; k <= 9; ++k) dot += Z(k, i) * Z(k, j);
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-14);
            for (int k = 1; k <= 9; ++k)
                for (int l = std::max(1, k - 1); l <= 9; ++l) back += Z(i, k) * m(k, l) * Z(j, l);
            EXPECT_NEAR(back, before(i, j), 1e-13) << i << "," << j;
        }
}

using QrIteration = EigenTest;

// A 2-by-2 block yields its eigenvalues directly. The rotation gives 0 + i and then 0 - i, and the
// symmetric swap gives 1 and then -1.
TEST_F(QrIteration, TwoByTwoBlocksDeflateWithoutIterating) {
    struct Case {
        Matrix m;
        std::vector<double> wr, wi;
    };
    const std::vector<Case> cases = {
        {from_rows("rotation", {{0, -1}, {1, 0}}), {0, 0}, {1, -1}},
        {from_rows("real pair, P = 0", {{0, 1}, {1, 0}}), {1, -1}, {0, 0}},
        {from_rows("one", {{2.5}}), {2.5}, {0}},
    };
    // Each case is taken by copy because De5crh overwrites the matrix.
    for (Case c : cases) {
        const int n = c.m.n;
        std::vector<double> wr(static_cast<std::size_t>(n)), wi(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n * n), 0.0);
        // Z starts as the identity.
        for (int i = 0; i < n; ++i) z[static_cast<std::size_t>(i * n + i)] = 1.0;
        eigen::De5crh(n, 1, n, c.m.a.data(), n, wr.data(), wi.data(), z.data());
        EXPECT_EQ(wr, c.wr) << c.m.name;
        EXPECT_EQ(wi, c.wi) << c.m.name;
    }
}

// A zero 1-by-1 matrix gives the eigenvalue 0 and leaves Z as it came.
TEST_F(QrIteration, ZeroNormLeavesZAsItCame) {
    Matrix m = zeros("zero", 1);
    std::vector<double> wr(1), wi(1), z{1.0};
    eigen::De5crh(1, 1, 1, m.a.data(), 1, wr.data(), wi.data(), z.data());
    EXPECT_EQ(z[0], 1.0);
    EXPECT_EQ(wr[0], 0.0);
}

// The replacement of a zero pivot ends also when the norm is not a number.
TEST_F(QrIteration, NegligiblePartIsBounded) {
    // For (3, 3) the value vanishes when added to 3, but 100 times it does not. A NaN norm gives
    // NaN back, and an infinite norm with 1.0 gives 0.01.
    const double v = eigen::negligible_part(3.0, 3.0);
    EXPECT_EQ(3.0 + v, 3.0);
    EXPECT_NE(3.0 + v * 100.0, 3.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(eigen::negligible_part(nan, nan)));
    EXPECT_EQ(eigen::negligible_part(std::numeric_limits<double>::infinity(), 1.0), 0.01);
}

}  // namespace
}  // namespace eigen_test

namespace eigen_test {
namespace {

TEST(WorkStorage, ExtraRowWhenTheOrderIsAMultipleOfThePeriod) {
    // The order 16 and its multiple 32 each get the one extra row, 15 gets none, and the order 12
    // with period 4 gets all 3 rows.
    EXPECT_EQ(eigen::work_extra_rows(16, 1, 16), 1);
    EXPECT_EQ(eigen::work_extra_rows(32, 1, 16), 1);
    EXPECT_EQ(eigen::work_extra_rows(15, 1, 16), 0);
    EXPECT_EQ(eigen::work_extra_rows(12, 3, 4), 3);
}

// DEVCRG puts values 1, 2 into 3, 4 for its call (here: 3 extra rows for orders divisible by 4) and
// gives the option its former values back.
TEST_F(QrIteration, DevcrgRestoresTheWorkOption) {
    const std::array<int32_t, 1> option{1};
    std::array<int32_t, 8> put{3, 4, 0, 1, 7, 9, 0, 1};
    // Option 1 of the MATH group receives eight values. DEVCRG moves the first two, 3 and 4, into
    // places 3 and 4 for its call.
    eigen::IUMAG("MATH", 2, eigen::IUMAG_PUT, 1, option, put);
    // The order 8 is a multiple of 4 and takes the extra rows, while 9 does not, so both work
    // layouts are solved.
    for (int n : {8, 9}) {
        const Matrix m = random_dense(n, 21);
        const Eigensystem e = devcrg(m);
        EXPECT_LE(largest_residual(m, e), 1e-12) << n;
    }
    std::array<int32_t, 8> now{};
    // Reading the option back must return exactly what was put, which shows that DEVCRG restored
    // it.
    eigen::IUMAG("MATH", 2, eigen::IUMAG_GET, 1, option, now);
    EXPECT_EQ(now, put);
}

}  // namespace
}  // namespace eigen_test

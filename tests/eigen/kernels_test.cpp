// The vector kernels: the edge cases of their contracts (strides, scaled norms, ties, grouping).

#include <cmath>
#include <vector>

#include "eigen/kernels.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

using namespace eigen;

TEST(Kernels, ComplexNormIsScaledForTinyAndHugeValues) {
    const Complex c(3.0, 4.0);
    EXPECT_EQ(VEC_NORM2_COMPLEX(1, &c, 1), 5.0);
    // Each entry has modulus 5e-300, and its square underflows to zero. An unscaled sum would give
    // 0 instead of sqrt(4) * 5e-300 = 1e-299.
    const std::vector<Complex> tiny(4, Complex(3e-300, 4e-300));
    EXPECT_NEAR(VEC_NORM2_COMPLEX(4, tiny.data(), 1) / 1e-299, 1.0, 1e-14);
    // Here the squares of 5e300 would overflow without scaling. The expected norm is sqrt(4) *
    // 5e300 = 1e301.
    const std::vector<Complex> huge(4, Complex(3e300, 4e300));
    EXPECT_NEAR(VEC_NORM2_COMPLEX(4, huge.data(), 1) / 1e301, 1.0, 1e-14);
    EXPECT_EQ(VEC_NORM2_COMPLEX(4, &c, 0), 10.0);  // stride 0: sqrt(N) times |ZX(1)|
    // An empty vector and a negative stride both give 0.
    EXPECT_EQ(VEC_NORM2_COMPLEX(0, &c, 1), 0.0);
    EXPECT_EQ(VEC_NORM2_COMPLEX(1, &c, -1), 0.0);
}

TEST(Kernels, IndexOfLargestKeepsTheFirstOfEqualMagnitudes) {
    const double x[] = {1.0, -3.0, 3.0};
    // The magnitude 3 appears at elements 2 and 3, and the first of them wins.
    EXPECT_EQ(VEC_INDEX_MAX_ABS(3, x, 1), 2);
    EXPECT_EQ(VEC_INDEX_MAX_ABS(1, x, 1), 1);
    EXPECT_EQ(VEC_INDEX_MAX_ABS(0, x, 1), 0);
    // With stride 2 the elements read are 1.0, -2.0 and 2.0, and the 9.0s are skipped. Magnitude 2
    // ties at elements 2 and 3, so 2 is returned.
    const double strided[] = {1.0, 9.0, -2.0, 9.0, 2.0};
    EXPECT_EQ(VEC_INDEX_MAX_ABS(3, strided, 2), 2);  // element number, not position
}

TEST(Kernels, SwapWithNegativeStrideWalksFromTheFarEnd) {
    std::vector<Complex> x = {{1, 1}, {2, 2}, {3, 3}};
    std::vector<Complex> y = {{10, 0}, {20, 0}, {30, 0}};
    // With stride -1, x is walked from its last entry, so x[2] trades with y[0] and x[0] with
    // y[2].
    VEC_SWAP_COMPLEX(3, x.data(), -1, y.data(), 1);
    EXPECT_EQ(x, (std::vector<Complex>{{30, 0}, {20, 0}, {10, 0}}));
    EXPECT_EQ(y, (std::vector<Complex>{{3, 3}, {2, 2}, {1, 1}}));
}

TEST(Kernels, CopyMovesSinglesThenGroupsOfSeven) {
    std::vector<double> x(9), y(9, -1.0);
    for (int i = 0; i < 9; ++i) x[static_cast<std::size_t>(i)] = i + 0.5;
    // Nine unit-stride elements give 9 mod 7 = 2 single moves followed by one group of seven.
    VEC_COPY_REAL(9, x.data(), 1, y.data(), 1);
    EXPECT_EQ(x, y);
    std::vector<double> s(4, 0.0);
    // Stride 3 reads x[0] and x[3] (0.5 and 3.5), and stride 2 writes them to s[0] and s[2]. The
    // other entries stay zero.
    VEC_COPY_REAL(2, x.data(), 3, s.data(), 2);
    EXPECT_EQ(s, (std::vector<double>{0.5, 0.0, 3.5, 0.0}));
}

TEST(Kernels, ComplexDivisionAndRotation) {
    double cr = 0.0, ci = 0.0;
    COMPLEX_DIVIDE_SCALED(0.0, 1.0, 0.0, 2.0, cr, ci);
    EXPECT_EQ(cr, 0.5);
    EXPECT_EQ(ci, 0.0);
    double ar = 1.0, ai = 2.0;
    // (1 + 2i) / (3 - 4i) = (1 + 2i)(3 + 4i) / 25 = (-5 + 10i) / 25. The results overwrite the
    // variables still being read.
    COMPLEX_DIVIDE_SCALED(ar, ai, 3.0, -4.0, ar, ai);  // outputs on the inputs
    EXPECT_NEAR(ar, -0.2, 1e-16);
    EXPECT_NEAR(ai, 0.4, 1e-16);
    double x[] = {1.0, 2.0}, y[] = {3.0, 4.0};
    // With c = 0.6 and s = 0.8, x becomes c x + s y and y becomes c y - s x.
    VEC_ROTATE_REAL(2, x, 1, y, 1, 0.6, 0.8);
    EXPECT_DOUBLE_EQ(x[0], 0.6 * 1 + 0.8 * 3);
    EXPECT_DOUBLE_EQ(y[1], 0.6 * 4 - 0.8 * 2);
}

TEST(Kernels, ScalingsAndSums) {
    std::vector<Complex> v = {{1, 2}, {-3, 4}};
    // Multiplying by i turns 1 + 2i into -2 + i, and -3 + 4i into -4 - 3i.
    VEC_SCALE_COMPLEX(2, Complex(0, 1), v.data(), 1);
    EXPECT_EQ(v, (std::vector<Complex>{{-2, 1}, {-4, -3}}));
    VEC_SCALE_COMPLEX_BY_REAL(2, 0.5, v.data(), 1);
    EXPECT_EQ(v, (std::vector<Complex>{{-1, 0.5}, {-2, -1.5}}));
    // The sum adds |re| + |im| of each entry, 1 + 0.5 + 2 + 1.5 = 5, not the moduli.
    EXPECT_EQ(VEC_SUM_ABS_COMPLEX(2, v.data(), 1), 5.0);
    const double r[] = {1, -2, 3, -4, 5, -6, 7, -8};
    EXPECT_EQ(VEC_SUM_ABS_REAL(8, r, 1), 36.0);
    // Stride 2 takes 1, 3, 5 and 7, which gives 16.
    EXPECT_EQ(VEC_SUM_ABS_REAL(4, r, 2), 16.0);
    EXPECT_EQ(VEC_SUM_ABS_REAL(0, r, 1), 0.0);
    std::vector<Complex> y = {{1, 1}, {1, 1}};
    // (2 - i)(-1 + 0.5i) = -1.5 + 2i is added to 1 + i, giving -0.5 + 3i for the first entry.
    VEC_AXPY_COMPLEX(2, Complex(2, -1), v.data(), 1, y.data(), 1);
    EXPECT_EQ(y, (std::vector<Complex>{{1 + (-2 + 0.5), 1 + (1 + 1)}, {1 + (-4 - 1.5), 1 + (-3 + 2)}}));
    VEC_AXPY_COMPLEX(2, Complex(0, 0), v.data(), 1, y.data(), 1);  // a zero multiplier changes nothing
    EXPECT_EQ(y[0], Complex(-0.5, 3));
}

}  // namespace
}  // namespace eigen_test

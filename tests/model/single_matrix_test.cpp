// The controller's products: with the zero terms left out, and four or eight elements at a time,
// they give the bits of the plain element-by-element sum (each product and partial sum rounded to
// single precision, the terms in increasing order), for the shapes the controller multiplies and
// for factors with negative zeros, subnormal numbers, overflowing products, infinities and NaNs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "model/single_matrix.h"

namespace {

using model::ProductTerms;
using model::SingleMatrix;

// The sum as written: element by element, k increasing, from +0.
SingleMatrix reference_product(const SingleMatrix& a, const SingleMatrix& b) {
    SingleMatrix c(a.rows(), b.cols());
    for (int i = 1; i <= a.rows(); ++i) {
        for (int j = 1; j <= b.cols(); ++j) {
            volatile float sum = 0.0f;  // each partial sum stored in single precision
            for (int k = 1; k <= a.cols(); ++k) {
                volatile float term = a(i, k) * b(k, j);
                sum = sum + term;
            }
            c(i, j) = sum;
        }
    }
    return c;
}

// "" when both hold the same bits (any NaN matching any NaN), else the first element that differs.
std::string difference(const SingleMatrix& got, const SingleMatrix& want) {
    for (int j = 1; j <= want.cols(); ++j) {
        for (int i = 1; i <= want.rows(); ++i) {
            const float g = got(i, j), w = want(i, j);
            if (std::isnan(g) && std::isnan(w)) continue;
            if (std::memcmp(&g, &w, sizeof g) != 0)
                return "(" + std::to_string(i) + ", " + std::to_string(j) + "): " + std::to_string(g) + " against " +
                       std::to_string(w) + (std::signbit(g) != std::signbit(w) ? " (sign)" : "");
        }
    }
    return "";
}

SingleMatrix filled(int rows, int cols, const std::function<float(int, int)>& value) {
    SingleMatrix m(rows, cols);
    for (int j = 1; j <= cols; ++j)
        for (int i = 1; i <= rows; ++i) m(i, j) = value(i, j);
    return m;
}

TEST(ModelSingleMatrix, ProductsWithoutTheZeroTermsKeepEveryBit) {
    constexpr int n = 13, nx = 2 * n;
    std::mt19937 gen(2110);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const auto random = [&](float zeros, float scale) {
        return [&, zeros, scale](int, int) {
            const float z = (u(gen) + 1.0f) / 2.0f;
            if (z < zeros / 2.0f) return 0.0f;
            if (z < zeros) return -0.0f;
            return scale * u(gen);
        };
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // F with one nonzero block (a third of it zero), D two identity blocks, K dense.
    const SingleMatrix block = filled(n, n, random(0.35f, 1.0f));
    const SingleMatrix F = filled(nx, nx, [&](int i, int j) { return i <= n && j <= n ? block(i, j) : 0.0f; });
    const SingleMatrix D = filled(nx, n, [](int i, int j) { return i == j || i == n + j ? 1.0f : 0.0f; });
    const SingleMatrix K = filled(nx, nx, random(0.1f, 100.0f));
    const auto with = [](SingleMatrix m, int i, int j, float v) {
        m(i, j) = v;
        return m;
    };
    struct Case {
        const char* name;
        SingleMatrix a, b;
    };
    const Case cases[] = {
        {"D' K", transpose(D), K},
        {"(D' K) D", transpose(D) * K, D},
        {"(D' K) F", transpose(D) * K, F},
        {"F' K", transpose(F), K},
        {"(F' K) F", transpose(F) * K, F},
        {"D G", D, filled(n, nx, [&](int i, int j) { return j <= n ? block(i, j) : 0.0f; })},
        {"a vector", F, filled(nx, 1, random(0.3f, 50.0f))},
        {"negative zeros and cancelling terms", filled(nx, nx, [](int i, int j) { return (i + j) % 3 == 0 ? -0.0f : (i % 2 ? 1.0f : -1.0f); }),
         filled(nx, nx, [](int i, int j) { return (i * j) % 4 == 0 ? -0.0f : 0.5f; })},
        {"subnormal numbers", filled(nx, nx, random(0.4f, 1e-38f)), filled(nx, nx, random(0.4f, 1e-3f))},
        {"products and sums that overflow", filled(nx, nx, random(0.4f, 3e38f)), filled(nx, nx, random(0.4f, 4.0f))},
        {"an infinity beside zeros", with(F, 3, n + 2, inf), K},
        {"an infinity in the right factor", transpose(D), with(K, n + 5, 7, -inf)},
        {"a NaN", transpose(F), with(K, 2, 2, nan)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SingleMatrix want = reference_product(c.a, c.b);
        for (const auto lanes : {model::ProductLanes::Widest, model::ProductLanes::Four}) {
            EXPECT_EQ(difference(multiply(c.a, c.b, ProductTerms::NonZero, lanes), want), "");
            EXPECT_EQ(difference(multiply(c.a, c.b, ProductTerms::Every, lanes), want), "");
        }
    }
}

TEST(ModelSingleMatrix, FiniteMeansEveryElement) {
    SingleMatrix m(5, 3);
    EXPECT_TRUE(m.finite());
    m(2, 2) = std::numeric_limits<float>::max();
    m(5, 3) = -std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE(m.finite());
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SingleMatrix b = m;
        b(5, 3) = bad;  // the last element, after the whole groups of lanes
        EXPECT_FALSE(b.finite()) << bad;
        b = m;
        b(1, 1) = bad;
        EXPECT_FALSE(b.finite()) << bad;
    }
}

}  // namespace

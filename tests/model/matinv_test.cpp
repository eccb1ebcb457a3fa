// MATINV: inverses against known ones and an independent solve, the singular cases that leave the
// matrix as it was, the arguments that describe no matrix, and the scratch file XINVF, which lives
// only in the private scratch folder and only during a call.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/matinv.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"
#include "tests/model/reference_solve.h"
#include "tests/support/program.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Column by column, leading dimension n.
std::vector<double> column_major(const Rows& a) {
    const std::size_t n = a.size();
    std::vector<double> out(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) out[i + j * n] = a[i][j];
    return out;
}

Rows diagonally_dominant(int n) {
    std::mt19937 gen(20240611u);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Rows a(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) {
        double off = 0.0;
        for (int j = 0; j < n; ++j) {
            a[i][j] = u(gen);
            if (j != i) off += std::fabs(a[i][j]);
        }
        a[i][i] = (a[i][i] < 0 ? -1.0 : 1.0) * (off + 0.5 + std::fabs(u(gen)));
    }
    return a;
}

bool xinvf_in_scratch_folder() { return std::filesystem::exists(core::scratch_path("XINVF")); }

struct Case {
    const char* name;
    Rows a;
    int32_t flag;   // expected
    Rows inverse;   // expected when flag is 1 (empty: checked against the independent solve)
    double tolerance;
};

TEST(ModelMatinv, InvertsOrLeavesTheMatrixAlone) {
    const Case cases[] = {
        {"one by one", {{4.0}}, 1, {{0.25}}, 0.0},
        {"two by two", {{2, 1}, {1, 3}}, 1, {{0.6, -0.2}, {-0.2, 0.4}}, 1e-15},
        {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0.0},
        {"exchange: zero first pivot, no row exchange", {{0, 1}, {1, 0}}, 0, {}, 0.0},
        {"zero pivot only after elimination", {{1, 2}, {2, 4}}, 0, {}, 0.0},
        {"tiny pivot accepted", {{1e-300, 0}, {0, 2}}, 1, {{1e300, 0}, {0, 0.5}}, 1e285},
        {"diagonally dominant 10 x 10", diagonally_dominant(10), 1, {}, 1e-13},
    };
    support::TempCurrentDir cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.a.size());
        std::vector<double> a = column_major(c.a);
        const std::vector<double> before = a;
        int32_t flag = 7;
        model::MATINV(a, n, flag, n, n);
        EXPECT_EQ(flag, c.flag);
        EXPECT_FALSE(xinvf_in_scratch_folder());
        EXPECT_FALSE(std::filesystem::exists(cwd.path() / "XINVF"));
        if (c.flag == 0) {
            EXPECT_EQ(a, before);
            continue;
        }
        const Rows expected = c.inverse.empty() ? model_test::reference_inverse(c.a) : c.inverse;
        ASSERT_EQ(expected.size(), c.a.size());
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                EXPECT_NEAR(a[static_cast<std::size_t>(i + j * n)], expected[i][j], c.tolerance) << i << "," << j;
    }
}

// The leading block of a larger array is inverted; the rest of the array is not touched.
TEST(ModelMatinv, WorksOnTheLeadingBlockOfItsExtents) {
    const int lda1 = 4, lda2 = 3;
    std::vector<double> a(static_cast<std::size_t>(lda1 * lda2), 9.0);
    a[0] = 2; a[1] = 1; a[4] = 1; a[5] = 3;  // [[2, 1], [1, 3]] in the 2 x 2 corner
    int32_t flag = 0;
    model::MATINV(a, 2, flag, lda1, lda2);
    ASSERT_EQ(flag, 1);
    EXPECT_NEAR(a[0], 0.6, 1e-15);
    EXPECT_NEAR(a[1], -0.2, 1e-15);
    EXPECT_NEAR(a[4], -0.2, 1e-15);
    EXPECT_NEAR(a[5], 0.4, 1e-15);
    for (std::size_t k : {2u, 3u, 6u, 7u, 8u, 9u, 10u, 11u}) EXPECT_EQ(a[k], 9.0) << k;
}

// Arguments that describe no matrix inside the array give 0 and touch neither the array nor any
// file.
TEST(ModelMatinv, RefusesArgumentsOutsideTheArray) {
    struct Args {
        const char* name;
        int32_t n, lda1, lda2;
        std::size_t size;
    };
    const Args cases[] = {
        {"no rows", 0, 2, 2, 4},
        {"negative order", -1, 2, 2, 4},
        {"order above the rows", 3, 2, 3, 6},
        {"order above the columns", 3, 3, 2, 6},
        {"array shorter than its extents", 2, 2, 2, 3},
    };
    support::TempCurrentDir cwd;
    for (const Args& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> a(c.size, 1.0);
        const std::vector<double> before = a;
        int32_t flag = 1;
        model::MATINV(a, c.n, flag, c.lda1, c.lda2);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(a, before);
        EXPECT_FALSE(xinvf_in_scratch_folder());
        EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
    }
}

// A user's file named XINVF in the current directory is neither used nor removed; a stale XINVF in
// the scratch folder is overwritten before it is read, and removed on either exit.
TEST(ModelMatinv, LeavesTheCurrentDirectoryAloneAndOverwritesAStaleScratchFile) {
    support::TempCurrentDir cwd;
    std::ofstream(cwd.path() / "XINVF") << "the user's own file";
    const struct {
        Rows a;
        int32_t flag;
    } cases[] = {{{{2, 1}, {1, 3}}, 1}, {{{1, 2}, {2, 4}}, 0}};
    for (const auto& c : cases) {
        {
            std::ofstream stale(core::scratch_path("XINVF"), std::ios::binary);
            const std::vector<char> junk(4096, '\x7f');
            stale.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        }
        std::vector<double> a = column_major(c.a);
        const std::vector<double> before = a;
        int32_t flag = -1;
        model::MATINV(a, 2, flag, 2, 2);
        EXPECT_EQ(flag, c.flag);
        if (flag == 1) {
            EXPECT_NEAR(a[0], 0.6, 1e-15);
            EXPECT_NEAR(a[3], 0.4, 1e-15);
        } else {
            EXPECT_EQ(a, before);
        }
        EXPECT_FALSE(xinvf_in_scratch_folder());
        EXPECT_FALSE(core::unit_is_file(model::XINVF_UNIT));
    }
    std::ifstream in(cwd.path() / "XINVF");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the user's own file");
}

}  // namespace

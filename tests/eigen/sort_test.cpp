// DSVRGP: the order of equal keys is part of the output (it orders eigenvalues of equal modulus).

#include <random>
#include <vector>

#include "eigen/pipeline.h"
#include "tests/eigen/eigen_test_support.h"

namespace eigen_test {
namespace {

// Fills the permutation with the 1-based positions 1 to n, hands the same buffer to DSVRGP as both
// RA and RB, and returns the permutation as the sort leaves it.
std::vector<int32_t> sorted_positions(std::vector<double> keys) {
    std::vector<int32_t> perm(keys.size());
    for (std::size_t i = 0; i < perm.size(); ++i) perm[i] = static_cast<int32_t>(i + 1);
    eigen::DSVRGP(static_cast<int32_t>(keys.size()), keys.data(), keys.data(), perm.data());
    return perm;
}

// The expected orders record the sort's own handling of equal keys rather than any stable order.
// For example, moduli (1, 2, 2) become keys (-1, -2, -2), and the positions come out as 3, 2, 1:
// the later of the tied positions comes first.
TEST_F(EigenTest, EqualModuliLeaveInTheSortsTieOrder) {
    struct Case {
        std::vector<double> moduli;
        std::vector<int32_t> order;
    };
    const std::vector<Case> cases = {
        {{1, 2, 2}, {3, 2, 1}},
        {{2, 1, 1, 2}, {1, 4, 3, 2}},
        {{1, 1, 2}, {3, 2, 1}},
        {{1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}},
        {{7}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<double> keys;
        // Negating the moduli makes the ascending sort put the largest modulus first.
        for (double m : c.moduli) keys.push_back(-m);
        EXPECT_EQ(sorted_positions(keys), c.order) << ::testing::PrintToString(c.moduli);
    }
}

// Long vectors go through the partitioning and the insertion with its sentinel; many equal keys
// exercise the skipped exchanges.
TEST_F(EigenTest, SortsLongVectorsAndCarriesThePermutation) {
    // The fixed seed makes all 300 trials repeat exactly from run to run.
    std::mt19937 gen(5);
    for (int trial = 0; trial < 300; ++trial) {
        // Lengths run from 1 to 120, so both short and long vectors occur.
        const int n = 1 + static_cast<int>(gen() % 120);
        std::vector<double> ra(static_cast<std::size_t>(n)), rb(static_cast<std::size_t>(n));
        std::vector<int32_t> perm(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Odd trials draw keys from {0, 1, 2, 3}, which gives long runs of equal keys. Even
            // trials give keys that are mostly distinct.
            ra[static_cast<std::size_t>(i)] = trial % 2 ? static_cast<double>(gen() % 4) : static_cast<double>(gen()) / 7.0;
            perm[static_cast<std::size_t>(i)] = i + 1;
        }
        eigen::DSVRGP(n, ra.data(), rb.data(), perm.data());
        // RB must come out in ascending order.
        for (int i = 1; i < n; ++i) ASSERT_LE(rb[static_cast<std::size_t>(i - 1)], rb[static_cast<std::size_t>(i)]) << trial;
        // Each permutation entry is the 1-based position in RA of the key that now stands at that
        // place in RB, so rb[i] == ra[perm[i] - 1].
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(rb[static_cast<std::size_t>(i)], ra[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)] - 1)]);
    }
    EXPECT_TRUE(records().empty());
}

TEST_F(EigenTest, SortOfNothingIsATerminalError) {
    double none = 0.0;
    int32_t perm = 0;
    EXPECT_THROW(eigen::DSVRGP(0, &none, &none, &perm), Stopped);
    // Four records: the blank line, then the three-line terminal message.
    ASSERT_EQ(records().size(), 4u);
    EXPECT_EQ(records()[1], " *** TERMINAL ERROR 1 from DSVRGP.  The length of vectors RA, RB and IPERM");
    EXPECT_EQ(records()[2], " ***          must be greater than or equal to one.  On input the length, N,");
    EXPECT_EQ(records()[3], " ***          is given as 0.");
}

}  // namespace
}  // namespace eigen_test

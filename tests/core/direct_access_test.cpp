// Direct-access records: values at the start of records of recl 4-byte units, native layout, no
// markers; a record never written cannot be read.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/core/direct_access.h"
#include "platform/core/units.h"
#include "temp_dir.h"

namespace {

class CoreDirectAccess : public core_test::InTempDir {};

TEST_F(CoreDirectAccess, RoundTripAndLayout) {
    constexpr int n = 3;
    ASSERT_EQ(core::UNIT_OPEN(29, "XINVF", "UNKNOWN", "UNFORMATTED", "DIRECT", 8 * n), 0);
    const std::array<double, n> row1{1.0, -0.0, 1e-300};
    const std::array<double, n> row2{0.1, 2.0 / 3.0, -7.5};
    core::UNIT_WRITE_RECORD(29, 2, std::span<const double>(row2));
    core::UNIT_WRITE_RECORD(29, 1, std::span<const double>(row1));
    std::array<double, n> back{};
    core::UNIT_READ_RECORD(29, 1, std::span<double>(back));
    EXPECT_EQ(std::memcmp(back.data(), row1.data(), sizeof back), 0);
    core::UNIT_READ_RECORD(29, 2, std::span<double>(back));
    EXPECT_EQ(std::memcmp(back.data(), row2.data(), sizeof back), 0);
    // Rewriting a record changes only that record.
    const std::array<double, 1> first{42.0};
    core::UNIT_WRITE_RECORD(29, 2, std::span<const double>(first));
    core::UNIT_READ_RECORD(29, 2, std::span<double>(back));
    EXPECT_EQ(back[0], 42.0);
    EXPECT_EQ(back[1], row2[1]);

    const std::string bytes = read_file("XINVF");
    const std::size_t record_bytes = 4 * 8 * n;
    ASSERT_EQ(bytes.size(), 2 * record_bytes);
    EXPECT_EQ(std::memcmp(bytes.data(), row1.data(), sizeof row1), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + record_bytes, first.data(), sizeof first), 0);

    core::UNIT_CLOSE(29, "DELETE");
    EXPECT_FALSE(exists("XINVF"));
}

TEST_F(CoreDirectAccess, SingleAndIntegerRecords) {
    ASSERT_EQ(core::UNIT_OPEN(18, "g_vector", "unknown", "unformatted", "direct", 4), 0);
    const std::array<float, 3> f{1.5f, -2.25f, 3.0e-40f};
    const std::array<int32_t, 4> i{1, -2, INT32_MAX, INT32_MIN};
    core::UNIT_WRITE_RECORD(18, 5, std::span<const float>(f));
    core::UNIT_WRITE_RECORD(18, 1, std::span<const int32_t>(i));
    std::array<float, 3> fb{};
    std::array<int32_t, 4> ib{};
    core::UNIT_READ_RECORD(18, 5, std::span<float>(fb));
    core::UNIT_READ_RECORD(18, 1, std::span<int32_t>(ib));
    EXPECT_EQ(fb, f);
    EXPECT_EQ(ib, i);
    EXPECT_EQ(read_file("g_vector").size(), 5u * 16u);
}

TEST_F(CoreDirectAccess, ReopenWithAnotherRecordLength) {
    const std::array<double, 2> row{1.0, 2.0};
    core::UNIT_OPEN(29, "XINVF", "unknown", "unformatted", "direct", 4);
    core::UNIT_WRITE_RECORD(29, 1, std::span<const double>(row));
    core::UNIT_OPEN(29, "XINVF", "unknown", "unformatted", "direct", 4);  // the same: nothing changes
    core::UNIT_OPEN(29, "XINVF", "unknown", "unformatted", "direct", 8);  // records of 32 bytes now
    const std::array<double, 4> wide{3.0, 4.0, 5.0, 6.0};
    core::UNIT_WRITE_RECORD(29, 2, std::span<const double>(wide));
    std::array<double, 4> back{};
    core::UNIT_READ_RECORD(29, 2, std::span<double>(back));
    EXPECT_EQ(back, wide);
    EXPECT_EQ(read_file("XINVF").size(), 64u);
}

TEST_F(CoreDirectAccess, Failures) {
    core::UNIT_OPEN(20, "FEEDBACK", "unknown", "unformatted", "direct", 2);
    const std::array<double, 1> one{1.0};
    const std::array<double, 2> two{1.0, 2.0};
    std::array<double, 1> back{};
    core::UNIT_WRITE_RECORD(20, 1, std::span<const double>(one));
    int status = 0;
    core::UNIT_READ_RECORD(20, 2, std::span<double>(back), &status);  // never written
    EXPECT_GT(status, 0);
    core::UNIT_WRITE_RECORD(20, 1, std::span<const double>(two), &status);  // longer than the record
    EXPECT_GT(status, 0);
    core::UNIT_WRITE_RECORD(20, 0, std::span<const double>(one), &status);
    EXPECT_GT(status, 0);
    core::UNIT_READ_RECORD(21, 1, std::span<double>(back), &status);  // not connected
    EXPECT_GT(status, 0);
    try {
        core::UNIT_READ_RECORD(20, 3, std::span<double>(back));
        FAIL() << "no failure reported";
    } catch (const core_test::IoFailure& e) {
        EXPECT_NE(std::string(e.what()).find("never written"), std::string::npos) << e.what();
    }
    core::UNIT_OPEN(8, "seq.d");
    core::UNIT_WRITE_RECORD(8, 1, std::span<const double>(one), &status);  // sequential unit
    EXPECT_GT(status, 0);
}

}  // namespace

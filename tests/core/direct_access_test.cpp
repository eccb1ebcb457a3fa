// Direct-access records: values at the start of records of recl 4-byte units, native layout, no
// markers; a record never written cannot be read. Records are buffered per unit: what a unit wrote
// is on disk after its close, after a write-back forced by another unit opening the file, after an
// eviction from the full buffer, or at once for a write that asks for an I/O status; a failing
// write-back is reported.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>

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

    core::UNIT_CLOSE(29);
    const std::string bytes = read_file("XINVF");
    const std::size_t record_bytes = 4 * 8 * n;
    ASSERT_EQ(bytes.size(), 2 * record_bytes);
    EXPECT_EQ(std::memcmp(bytes.data(), row1.data(), sizeof row1), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + record_bytes, first.data(), sizeof first), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + record_bytes + sizeof first, row2.data() + 1, 2 * sizeof(double)), 0);

    ASSERT_EQ(core::UNIT_OPEN(29, "XINVF", "UNKNOWN", "UNFORMATTED", "DIRECT", 8 * n), 0);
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
    core::UNIT_CLOSE(18);
    // The file holds whole records: what was not written reads as zeros.
    const std::string bytes = read_file("g_vector");
    ASSERT_EQ(bytes.size(), 5u * 16u);
    EXPECT_EQ(std::memcmp(bytes.data() + 64, f.data(), sizeof f), 0);
    EXPECT_EQ(bytes.substr(64 + sizeof f), std::string(16 - sizeof f, '\0'));
    EXPECT_EQ(bytes.substr(16, 48), std::string(48, '\0'));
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
    core::UNIT_CLOSE(29);
    const std::string bytes = read_file("XINVF");
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(std::memcmp(bytes.data(), row.data(), sizeof row), 0);  // written back at the reopening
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

// A unit opened on the file again, or a second unit on the same file, or a sequential unit reading
// it, sees every record written before; while two units share the file, each sees the other's
// writes.
TEST_F(CoreDirectAccess, AnotherUnitOnTheFileSeesEveryRecord) {
    const std::array<double, 2> a{1.0, 2.0}, b{3.0, 4.0}, c{5.0, 6.0};
    std::array<double, 2> back{};
    core::UNIT_OPEN(20, "FEEDBACK", "unknown", "unformatted", "direct", 4);
    core::UNIT_WRITE_RECORD(20, 1, std::span<const double>(a));
    core::UNIT_WRITE_RECORD(20, 3, std::span<const double>(b));

    core::UNIT_OPEN(21, "FEEDBACK", "unknown", "unformatted", "direct", 4);
    core::UNIT_READ_RECORD(21, 3, std::span<double>(back));
    EXPECT_EQ(back, b);
    core::UNIT_READ_RECORD(21, 2, std::span<double>(back));  // between written records: zeros
    EXPECT_EQ(back, (std::array<double, 2>{0.0, 0.0}));
    core::UNIT_WRITE_RECORD(21, 4, std::span<const double>(c));
    core::UNIT_READ_RECORD(20, 4, std::span<double>(back));
    EXPECT_EQ(back, c);
    core::UNIT_WRITE_RECORD(20, 1, std::span<const double>(c));
    core::UNIT_READ_RECORD(21, 1, std::span<double>(back));
    EXPECT_EQ(back, c);
    core::UNIT_CLOSE(21);
    core::UNIT_CLOSE(20);

    core::UNIT_OPEN(20, "FEEDBACK", "unknown", "unformatted", "direct", 4);
    for (int r : {1, 3, 4}) {
        core::UNIT_READ_RECORD(20, r, std::span<double>(back));
        EXPECT_EQ(back, r == 3 ? b : c) << r;
    }
    core::UNIT_WRITE_RECORD(20, 2, std::span<const double>(a));
    // A sequential unit on the file makes the direct one write back.
    core::UNIT_OPEN(22, "FEEDBACK");
    const std::string bytes = read_file("FEEDBACK");
    ASSERT_EQ(bytes.size(), 4u * 16u);
    EXPECT_EQ(std::memcmp(bytes.data() + 16, a.data(), sizeof a), 0);
}

// More records than the buffer holds: the least recently used go to the file, every record reads
// back as written, and the file is complete after the close. A close with "delete" writes nothing
// back; a record beyond the last one written still cannot be read.
TEST_F(CoreDirectAccess, BufferEvictsAndDeletesWithoutWriting) {
    constexpr int recl = 256;  // 1 KiB records
    constexpr int records = 3000;
    std::vector<int32_t> row(recl);
    core::UNIT_OPEN(29, "big", "unknown", "unformatted", "direct", recl);
    for (int r = 1; r <= records; ++r) {
        for (int k = 0; k < recl; ++k) row[static_cast<std::size_t>(k)] = r * 1000 + k;
        core::UNIT_WRITE_RECORD(29, r, std::span<const int32_t>(row));
    }
    for (int r = records; r >= 1; r -= 7) {
        core::UNIT_READ_RECORD(29, r, std::span<int32_t>(row));
        EXPECT_EQ(row[5], r * 1000 + 5) << r;
    }
    // A shorter write changes only the start of its record.
    const std::vector<int32_t> start(100, -1);
    core::UNIT_WRITE_RECORD(29, 5, std::span<const int32_t>(start));
    core::UNIT_READ_RECORD(29, 5, std::span<int32_t>(row));
    EXPECT_EQ(row[99], -1);
    EXPECT_EQ(row[100], 5 * 1000 + 100);
    EXPECT_EQ(row[recl - 1], 5 * 1000 + recl - 1);
    int status = 0;
    core::UNIT_READ_RECORD(29, records + 1, std::span<int32_t>(row), &status);
    EXPECT_GT(status, 0);
    core::UNIT_CLOSE(29);
    const std::string bytes = read_file("big");
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(records) * recl * 4);
    for (int r : {1, 1500, records}) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + static_cast<std::size_t>(r - 1) * recl * 4 + 8, sizeof v);
        EXPECT_EQ(v, r * 1000 + 2) << r;
    }
    for (int k : {0, 99, 100, recl - 1}) {  // record 5: the shorter write, then the rest as before
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + (4u * recl + static_cast<std::size_t>(k)) * 4, sizeof v);
        EXPECT_EQ(v, k < 100 ? -1 : 5 * 1000 + k) << k;
    }

    core::UNIT_OPEN(29, "gone", "unknown", "unformatted", "direct", recl);
    core::UNIT_WRITE_RECORD(29, 1, std::span<const int32_t>(row));
    core::UNIT_CLOSE(29, "delete");
    EXPECT_FALSE(exists("gone"));
}

// A full disk, made by a limit on the size of files: a write that asks for an I/O status reaches
// the file at once and gets its failure; one that asks for none fails where its record is written
// back - at the close, or when the full buffer evicts it - through the default failure handling.
TEST_F(CoreDirectAccess, FailingWriteBackStillFails) {
    struct FileSizeLimit {
        rlimit saved{};
        explicit FileSizeLimit(rlim_t bytes) {
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit l = saved;
            l.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
    };
    const std::array<double, 4> row{1.0, 2.0, 3.0, 4.0};
    std::vector<double> wide(256, 7.0);  // 2 KiB records
    FileSizeLimit limit(4096);

    core::UNIT_OPEN(20, "full", "unknown", "unformatted", "direct", 8);
    int status = 0;
    core::UNIT_WRITE_RECORD(20, 1, std::span<const double>(row), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file("full").size(), 32u);  // written through
    core::UNIT_WRITE_RECORD(20, 200, std::span<const double>(row), &status);
    EXPECT_GT(status, 0);

    core::UNIT_WRITE_RECORD(20, 300, std::span<const double>(row));  // buffered: no failure yet
    EXPECT_THROW(core::UNIT_CLOSE(20), core_test::IoFailure);

    core::UNIT_OPEN(20, "fuller", "unknown", "unformatted", "direct", 512);
    bool failed = false;
    for (int r = 1; r <= 1000 && !failed; ++r) {
        try {
            core::UNIT_WRITE_RECORD(20, r, std::span<const double>(wide));
        } catch (const core_test::IoFailure& e) {
            failed = true;
            EXPECT_NE(std::string(e.what()).find("UNIT_WRITE_RECORD"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(failed);
}

}  // namespace

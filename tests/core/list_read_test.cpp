// UNIT_READ_LIST on real files: one table of data-file shapes, each a sequence of reads on unit 8
// with the statuses and values they must give.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/list_read.h"
#include "temp_dir.h"

namespace {

using core_test::InTempDir;
using core_test::IoFailure;

// Items the read must leave untouched keep this value, so the case table can tell them from items
// that were set.
constexpr double UNCHANGED = 99.0;  // every item starts at this value

// One read: item types ('i' 32-bit integer, 'f' single, 'd' double), status, items afterwards.
struct Read {
    // One letter for each item in list order, and the number of letters is the list length. An
    // empty string reads an empty list.
    std::string types;
    int status;
    std::vector<double> values;
};

struct ReadCase {
    const char* name;
    std::string content;
    std::vector<Read> reads;
};

// Short names for the statuses so the case table stays readable. Zero stands for success.
const int BAD = core::IOSTAT_BAD_VALUE;
const int SHORT = core::IOSTAT_NOT_FILLED;
const int END = core::IOSTAT_END;
const double U = UNCHANGED;

// Each read takes a fresh list, and the next read starts on a new line, so unread text and extra
// values are dropped. A bad value sets the items before it and leaves the rest unchanged. A slash
// or null value stops with SHORT. End of file keeps the items already read.
const std::vector<ReadCase> kCases = {
    {"row split over two lines", "1 2\n3\n4\n", {{"fff", 0, {1, 2, 3}}, {"i", 0, {4}}}},
    {"text after the last value is skipped", "1 2 3 rest of the line 9\n4\n", {{"fff", 0, {1, 2, 3}}, {"i", 0, {4}}}},
    {"extra values after the last one are skipped", "1 2 3 4\n5\n", {{"ii", 0, {1, 2}}, {"i", 0, {5}}}},
    {"blank lines are passed over", "\n   \n\t\n5 6\n", {{"ii", 0, {5, 6}}}},
    {"a letter where a number stands", "1 x 3\n7\n", {{"iii", BAD, {1, U, U}}, {"i", 0, {7}}}},
    {"a line of text for a group", "rates follow\n0.5\n", {{"f", BAD, {U}}, {"f", 0, {0.5}}}},
    {"end of file inside a list", "1 2\n", {{"iii", END, {1, 2, U}}, {"i", END, {U}}}},
    {"empty file", "", {{"i", END, {U}}, {"", END, {}}}},
    {"file without a final line end", "4 5", {{"ii", 0, {4, 5}}, {"i", END, {U}}}},
    {"repeat counts", "3*2.5 1\n", {{"ffff", 0, {2.5, 2.5, 2.5, 1}}}},
    {"repeat count beyond the list", "4*1\n9\n", {{"ii", 0, {1, 1}}, {"i", 0, {9}}}},
    {"repeat count of zero", "0*5\n", {{"i", BAD, {U}}}},
    {"slash ends the read early", "1 2 / 3\n4\n", {{"iii", SHORT, {1, 2, U}}, {"i", 0, {4}}}},
    {"slash after a full list", "1 2 /\n", {{"ii", 0, {1, 2}}}},
    {"null value between commas", "1,,3\n", {{"iii", SHORT, {1, U, U}}}},
    {"null value opening the read", ",5\n", {{"ii", SHORT, {U, U}}}},
    {"null values of r*", "1 2*\n", {{"iii", SHORT, {1, U, U}}}},
    {"comma across a line end is a null value", "1,\n,2\n", {{"ii", SHORT, {1, U}}}},
    {"comma at a line end is a separator", "1,\n2\n", {{"ii", 0, {1, 2}}}},
    {"blanks, tabs and commas separate", "1 ,\t2,3\n", {{"iii", 0, {1, 2, 3}}}},
    {"byte-order mark before the first value", "\xEF\xBB\xBF" "2 5\n\xEF\xBB\xBF" "1\n", {{"ii", 0, {2, 5}}, {"i", BAD, {U}}}},
    {"CR-LF line ends", "3 10\r\n0.7 0.2\r\n\r\n5\r\n", {{"ii", 0, {3, 10}}, {"ff", 0, {0.7, 0.2}}, {"i", 0, {5}}}},
    {"invalid UTF-8 bytes", "1 \xff\xfe 2\n\xc3\x28\n5\n", {{"iii", BAD, {1, U, U}}, {"i", BAD, {U}}, {"i", 0, {5}}}},
    {"NUL byte in a value", std::string("1\0002\n3\n", 6), {{"i", BAD, {U}}, {"i", 0, {3}}}},
    {"integer item rejects a real", "3.0\n3.\n3e2\n", {{"i", BAD, {U}}, {"i", BAD, {U}}, {"i", BAD, {U}}}},
    {"integer limits", "2147483647 -2147483648\n2147483648\n", {{"ii", 0, {2147483647, -2147483648.0}}, {"i", BAD, {U}}}},
    {"real forms", "1.5D2 -.5 1e-3 2.5+1 7. +4 1.5d-1\n", {{"fffffff", 0, {150, -0.5, 0.001, 25, 7, 4, 0.15}}}},
    {"malformed reals", "-\n.\n1.5e\ne5\n1.5q3\n1..2\n+\n1.5e+\n",
     {{"f", BAD, {U}}, {"f", BAD, {U}}, {"f", BAD, {U}}, {"f", BAD, {U}}, {"f", BAD, {U}}, {"f", BAD, {U}}, {"f", BAD, {U}},
      {"f", BAD, {U}}, {"f", END, {U}}}},
    {"words NaN and Infinity", "NaN\nInfinity\ninf\n", {{"f", BAD, {U}}, {"f", BAD, {U}}, {"d", BAD, {U}}}},
    {"real beyond single range", "1e39\n3.5e38\n1e39\n", {{"f", BAD, {U}}, {"f", BAD, {U}}, {"d", 0, {1e39}}}},
    {"real below single range is zero", "1e-50 -1e-60\n", {{"ff", 0, {0, 0}}}},
    {"huge exponents", "1e999999999999\n0e999999 1e-999999999999\n", {{"d", BAD, {U}}, {"dd", 0, {0, 0}}}},
    {"empty list consumes one line", "1\n2\n", {{"", 0, {}}, {"i", 0, {2}}}},
    {"empty list on a blank line", "\n7\n", {{"", 0, {}}, {"i", 0, {7}}}},
    {"mixed types in one read", "4 0.25 0.1\n", {{"ifd", 0, {4, 0.25, 0.1}}}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Combines the temporary directory with the case parameter, so each case reads its own file.
class CoreListRead : public InTempDir, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CoreListRead, ReadsAsAFreeFormatReadMust) {
    const ReadCase& c = GetParam();
    write_file("data.d", c.content);
    // Opening with "old" requires the file to exist already, and the open returns 0 on success.
    ASSERT_EQ(core::UNIT_OPEN(8, "data.d", "old"), 0);
    for (std::size_t r = 0; r < c.reads.size(); ++r) {
        const Read& read = c.reads[r];
        // One slot of each type for every item, all starting at UNCHANGED. Only the slot of the
        // item's type is added to the list, so it is the only one that can change.
        std::vector<int32_t> ints(read.types.size(), static_cast<int32_t>(UNCHANGED));
        std::vector<float> floats(read.types.size(), static_cast<float>(UNCHANGED));
        std::vector<double> doubles(read.types.size(), UNCHANGED);
        // The list holds the items by reference, so the read writes straight into the vectors
        // sized above, which must not be resized.
        core::ReadList list;
        for (std::size_t k = 0; k < read.types.size(); ++k) {
            if (read.types[k] == 'i') list.add(ints[k]);
            else if (read.types[k] == 'f') list.add(floats[k]);
            else list.add(doubles[k]);
        }
        // Seeded with a value no read returns, so the check below shows the status really was
        // written.
        int status = 12345;
        EXPECT_EQ(core::UNIT_READ_LIST(8, list, &status), read.status) << "read " << r + 1;
        EXPECT_EQ(status, read.status) << "read " << r + 1;
        for (std::size_t k = 0; k < read.types.size(); ++k) {
            const double want = read.values[k];
            // The expected value is cast to the item's type before comparing, so 0.1 for an 'f'
            // item is compared with 0.1f.
            if (read.types[k] == 'i') EXPECT_EQ(ints[k], static_cast<int32_t>(want)) << "read " << r + 1 << " item " << k + 1;
            else if (read.types[k] == 'f') EXPECT_EQ(floats[k], static_cast<float>(want)) << "read " << r + 1 << " item " << k + 1;
            else EXPECT_EQ(doubles[k], want) << "read " << r + 1 << " item " << k + 1;
        }
    }
}

// gtest test names allow only letters, digits and underscores, so every other character of a case
// name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Shapes, CoreListRead, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// A decimal number goes to single precision in one correctly rounded step (a trip through double
// would round twice): 1.00000005960464477550 lies just above the midpoint of 1 and the next float.
TEST(CoreListReadPrecision, RoundsOnceToSinglePrecision) {
    // Supplies lines from memory, so read_list_from can be tested without a file.
    struct Lines : core::LineSource {
        std::vector<std::string> lines;
        std::size_t next = 0;
        bool next_line(std::string& line) override {
            // Returning false signals end of input to the reader.
            if (next == lines.size()) return false;
            line = lines[next++];
            return true;
        }
    } source;
    // 16777217 is 2^24+1, which lies midway between two floats and rounds to even, 16777216.
    // 3.4028235e38 rounds to the largest float rather than counting as out of range.
    source.lines = {"1.00000005960464477550 0.1 16777217 3.4028235e38"};
    float v[4] = {};
    const core::ListItem items[] = {core::item(v[0]), core::item(v[1]), core::item(v[2]), core::item(v[3])};
    // read_list_from returns 0 when every item is filled.
    ASSERT_EQ(core::read_list_from(source, items), 0);
    EXPECT_EQ(v[0], std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(v[1], 0.1f);
    EXPECT_EQ(v[2], 16777216.0f);
    EXPECT_EQ(v[3], std::numeric_limits<float>::max());
}

class CoreListReadUnit : public InTempDir {};

// Without a status pointer, a bad value is thrown as IoFailure, and its message names both the
// cause and the unit.
TEST_F(CoreListReadUnit, WithoutStatusReportsTheFailure) {
    write_file("data.d", "1 x\n");
    core::UNIT_OPEN(8, "data.d");
    int32_t a = 0, b = 0;
    try {
        core::UNIT_READ_LIST(8, core::ReadList().add(a).add(b));
        FAIL() << "no failure reported";
    } catch (const IoFailure& e) {
        EXPECT_NE(std::string(e.what()).find("not a valid number"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unit 8"), std::string::npos) << e.what();
    }
    // The first read used up the only line, so this read meets end of file, and without a status
    // that is thrown as well.
    EXPECT_THROW(core::UNIT_READ_LIST(8, core::ReadList().add(a)), IoFailure);  // end of file
}

// Each line is cut or blank-padded to 10 characters, and the trailing CR of a CR-LF line is
// removed.
TEST_F(CoreListReadUnit, ReadLineFillsAFixedLengthText) {
    write_file("names", "    x_ 1\r\nΣύνολο with a long tail\n");
    core::UNIT_OPEN(62, "names");
    std::string text = "unchanged";
    EXPECT_EQ(core::UNIT_READ_LINE(62, text, 10), 0);
    EXPECT_EQ(text, "    x_ 1  ");
    EXPECT_EQ(core::UNIT_READ_LINE(62, text, 10), 0);
    EXPECT_EQ(text, "Σύνολο wit");
    int status = 0;
    // At end of file the text keeps its previous contents, and IOSTAT_END is both returned and
    // stored.
    EXPECT_EQ(core::UNIT_READ_LINE(62, text, 10, &status), core::IOSTAT_END);
    EXPECT_EQ(status, core::IOSTAT_END);
    EXPECT_EQ(text, "Σύνολο wit");
    // Unlike UNIT_READ_LIST, end of file here is returned rather than thrown, even without a
    // status pointer.
    EXPECT_EQ(core::UNIT_READ_LINE(62, text, 10), core::IOSTAT_END);  // the end is the caller's branch
}

}  // namespace

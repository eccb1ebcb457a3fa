// Fixed-length texts count characters, never bytes; invalid bytes count one character each.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/fixed_text.h"

namespace {

TEST(CoreFixedText, CharactersNotBytes) {
    EXPECT_EQ(core::char_count("Σύνολο"), 6);
    EXPECT_EQ(core::char_count("\xff\xfe"), 2);
    EXPECT_EQ(core::char_count("\xce"), 1);          // a sequence cut short
    EXPECT_EQ(core::char_count("a\xce\xa3" "b"), 3);  // a, Σ, b
    EXPECT_EQ(core::fit("Σύνολο", 9), "Σύνολο   ");
    EXPECT_EQ(core::char_count(core::fit("Σύνολο", 9)), 9);
    EXPECT_EQ(core::fit("Απερχόμενοι", 4), "Απερ");
    EXPECT_EQ(core::fit("abc", 0), "");
    EXPECT_EQ(core::first_chars("Σειρά_ 1", 6), "Σειρά_");
    EXPECT_EQ(core::char_range("Σειρά_ 1", 2, 4), "ειρ");
    EXPECT_EQ(core::char_range("abc", 3, 10), "c");
    EXPECT_EQ(core::char_range("abc", 4, 2), "");
    EXPECT_EQ(core::fit("\xce\xa3\xce", 3), "\xce\xa3\xce ");
}

TEST(CoreFixedText, LengthsAndBuffers) {
    int L = -1;
    core::NAMELEN(L, "Σύνολο    ");
    EXPECT_EQ(L, 6);
    core::NAMELEN(L, "     ");
    EXPECT_EQ(L, 0);
    EXPECT_EQ(core::name_length(" x_ 1 "), 5);
    EXPECT_EQ(core::trim_right("ab  "), "ab");
    const std::string buffer = core::set_c_text(" Δεν διαβάστηκαν ", 30);
    EXPECT_EQ(core::char_count(buffer), 30);
    EXPECT_EQ(core::c_text(buffer), " Δεν διαβάστηκαν ");
    EXPECT_EQ(core::c_text("no nul"), "no nul");
    EXPECT_EQ(core::two_position(5), " 5");
    EXPECT_EQ(core::two_position(55), "55");
    EXPECT_EQ(core::two_position(123), "123");
    core::FixedText<5> t("αβγδεζ");
    EXPECT_EQ(t.str(), "αβγδε");
    EXPECT_TRUE(t == "αβγδε   ");
    core::FixedText<20> label;
    EXPECT_EQ(core::char_count(label.str()), 20);
}

// Long texts are walked eight plain bytes at a time: texts of every length up to 40 bytes, mixing
// plain bytes, Greek letters, sequences cut short and stray bytes at every position, give the
// characters of a walk one character at a time; a text fitted into its own memory too.
TEST(CoreFixedText, LongTextsWalkedLikeShortOnes) {
    // One character of the text at byte i: its length in bytes, as the rule above says.
    const auto char_bytes = [](const std::string& s, std::size_t i) -> std::size_t {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
        if (n == 1 || i + n > s.size()) return 1;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
        return n;
    };
    const std::vector<std::string> pieces = {"a", " ", "0.7", "Σ", "ύ", "\xce", "\xff", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                             "\x80", "abcdefgh"};
    std::mt19937 gen(20);
    for (int trial = 0; trial < 400; ++trial) {
        std::string s;
        while (s.size() < static_cast<std::size_t>(trial % 41)) s += pieces[gen() % pieces.size()];
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < s.size(); i += char_bytes(s, i)) starts.push_back(i);
        const int chars = static_cast<int>(starts.size());
        SCOPED_TRACE(testing::PrintToString(s));
        ASSERT_EQ(core::char_count(s), chars);
        for (int n : {0, 1, chars / 2, chars - 1, chars, chars + 3}) {
            if (n < 0) continue;
            const std::size_t end = n < chars ? starts[static_cast<std::size_t>(n)] : s.size();
            EXPECT_EQ(core::first_chars(s, n), s.substr(0, end)) << n;
            const std::string fitted = s.substr(0, end) + std::string(static_cast<std::size_t>(n > chars ? n - chars : 0), ' ');
            EXPECT_EQ(core::fit(s, n), fitted) << n;
            std::string own = s;
            core::fit_into(own, own, n);
            EXPECT_EQ(own, fitted) << n;
        }
    }
}

}  // namespace

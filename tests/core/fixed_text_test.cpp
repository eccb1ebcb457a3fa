// Fixed-length texts count characters, never bytes; invalid bytes count one character each.

#include <gtest/gtest.h>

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

}  // namespace

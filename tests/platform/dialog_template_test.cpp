/*
 * Checks the reading of dialog template text, the dialog-unit arithmetic and the sorted-list
 * order. A small template covering every statement must read to the expected fields, also with
 * CRLF line ends. A table of faulty texts must each yield no dialog and an error holding a given
 * fragment. The built-in templates must read and carry the id they are stored under. Base units,
 * unit-to-pixel rounding and the code point ordering of list items are checked with worked
 * numbers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/dialogs.h"

namespace {

using platform::BaseUnits;
using platform::ControlKind;
using platform::read_dialog_template;

// Covers a comment line, a blank line, blanks kept at both ends of the caption, an escaped quote
// and backslash, a tab before a style word, '-' as a control id and an empty text.
const char* const kSmall = R"(# a comment
dialog 7
caption "  two blanks before, one after "
size 100 50
font 10 "System"
style modal-frame caption

control 1 push-button 1 2 30 14 "OK" default tab-stop
control - static-text 3 4 90 8 "say \"yes\" \\ no"	left
control 40 list-box 5 6 20 30 "" sorted vertical-scroll
)";

TEST(DialogTemplate, ReadsEveryStatement) {
    const auto reading = read_dialog_template(kSmall);
    ASSERT_TRUE(reading.dialog) << reading.error;
    const auto& d = *reading.dialog;
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.caption, "  two blanks before, one after ");
    EXPECT_EQ(d.width, 100);
    EXPECT_EQ(d.height, 50);
    EXPECT_EQ(d.font_points, 10);
    EXPECT_EQ(d.font_face, "System");
    EXPECT_EQ(d.styles, (std::vector<std::string>{"modal-frame", "caption"}));
    ASSERT_EQ(d.controls.size(), 3u);
    EXPECT_EQ(d.controls[0].kind, ControlKind::PushButton);
    EXPECT_TRUE(d.controls[0].has("default"));
    // The '-' id reads as NO_CONTROL_ID, which control() never matches (see the last check).
    EXPECT_EQ(d.controls[1].id, platform::NO_CONTROL_ID);
    EXPECT_EQ(d.controls[1].text, "say \"yes\" \\ no");
    EXPECT_EQ(d.controls[2].id, 40);
    EXPECT_EQ(d.controls[2].x, 5);
    EXPECT_EQ(d.controls[2].height, 30);
    // control() returns a pointer into the controls vector itself, not a copy.
    EXPECT_EQ(d.control(40), &d.controls[2]);
    EXPECT_EQ(d.control(platform::NO_CONTROL_ID), nullptr);
}

TEST(DialogTemplate, LinesMayEndInCarriageReturns) {
    std::string crlf;
    // Every LF becomes CRLF; the caption's trailing blank must still be exact, so the CR is not
    // taken into the text.
    for (const char c : std::string(kSmall)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto reading = read_dialog_template(crlf);
    ASSERT_TRUE(reading.dialog) << reading.error;
    EXPECT_EQ(reading.dialog->caption, "  two blanks before, one after ");
    EXPECT_EQ(reading.dialog->controls.size(), 3u);
}

struct Faulty {
    const char* what;
    std::string text;
    // Matched with find, so a fragment of the message is enough.
    const char* error;  // a part of the error
};

// Lets gtest name a failing case by its description instead of dumping its fields.
void PrintTo(const Faulty& f, std::ostream* os) { *os << f.what; }

class DialogTemplateFault : public ::testing::TestWithParam<Faulty> {};

TEST_P(DialogTemplateFault, YieldsNoDialog) {
    const auto reading = read_dialog_template(GetParam().text);
    EXPECT_FALSE(reading.dialog);
    EXPECT_NE(reading.error.find(GetParam().error), std::string::npos) << reading.error;
}

// A minimal valid head, so that a fault added after it is the only one in the text.
const std::string kHead = "dialog 7\nsize 10 10\nfont 10 \"System\"\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogTemplateFault,
    ::testing::Values(
        Faulty{"empty", "", "no 'dialog'"}, Faulty{"comments only", "# nothing\n\n", "no 'dialog'"},
        Faulty{"no size", "dialog 7\nfont 10 \"System\"\n", "no 'size'"},
        Faulty{"no font", "dialog 7\nsize 10 10\n", "no 'font'"},
        Faulty{"dialog not first", "size 10 10\ndialog 7\n", "line 1: the first statement"},
        Faulty{"dialog twice", kHead + "dialog 8\n", "line 4: 'dialog' stands once"},
        Faulty{"unknown statement", kHead + "colour 3\n", "unknown statement"},
        Faulty{"dialog id zero", "dialog 0\n", "out of range"},
        Faulty{"size too large", "dialog 7\nsize 40000 10\n", "out of range"},
        Faulty{"size not a number", "dialog 7\nsize 1x 10\n", "not a number"},
        Faulty{"negative position", kHead + "control 1 push-button -3 0 1 1 \"\"\n", "not a number"},
        Faulty{"size with a third number", "dialog 7\nsize 10 10 10\n", "takes 2 argument"},
        Faulty{"caption not quoted", kHead + "caption hello\n", "double quotes"},
        Faulty{"text not closed", kHead + "caption \"hello\n", "closing"},
        Faulty{"word joined to a text", kHead + "caption \"a\"b\n", "joined"},
        Faulty{"quote inside a word", kHead + "style cap\"tion\n", "inside a word"},
        Faulty{"unknown escape", kHead + "caption \"a\\n\"\n", "backslash"},
        Faulty{"not UTF-8", kHead + "caption \"\xCE\"\n", "not UTF-8"},
        Faulty{"overlong UTF-8", kHead + "caption \"\xE0\x80\xAF\"\n", "not UTF-8"},
        Faulty{"control character", kHead + "caption \"a\x01\"\n", "control character"},
        Faulty{"unknown dialog style", kHead + "style resizable\n", "unknown dialog style"},
        Faulty{"unknown kind", kHead + "control 1 slider 0 0 1 1 \"\"\n", "unknown control kind"},
        Faulty{"style of another kind", kHead + "control 1 edit-box 0 0 1 1 \"\" sorted\n", "does not belong"},
        Faulty{"control too short", kHead + "control 1 edit-box 0 0 1 1\n", "'control' takes"},
        Faulty{"id used twice", kHead + "control 1 edit-box 0 0 1 1 \"\"\ncontrol 1 list-box 0 0 1 1 \"\"\n",
               "used twice"},
        Faulty{"empty font face", "dialog 7\nsize 10 10\nfont 10 \"\"\n", "font face is empty"}),
    [](const auto& info) {
        // gtest parameter names take only letters, digits and underscores, e.g. "dialog not first"
        // becomes "dialog_not_first".
        std::string name;
        for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The templates built into the program are read without fault and name themselves by their file.
TEST(DialogTemplate, BuiltInTemplatesRead) {
    // Iteration must give exactly two templates, 111 then 112, each declaring the id it is stored
    // under.
    const auto& built_in = platform::built_in_dialog_templates();
    std::vector<int32_t> ids;
    for (const auto& [id, text] : built_in) {
        const auto reading = read_dialog_template(text);
        ASSERT_TRUE(reading.dialog) << id << ": " << reading.error;
        EXPECT_EQ(reading.dialog->id, id);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{111, 112}));
}

// The first value is a total letter width averaged and rounded near the half: 351 gives 7 while
// 337 gives 6. The height passes through unchanged.
TEST(DialogUnits, BaseUnitsAreTheRoundedAverageLetterWidthAndTheHeight) {
    struct Case {
        int32_t letters, height;
        BaseUnits want;
    };
    for (const Case& c : {Case{364, 16, {7, 16}}, Case{351, 15, {7, 15}}, Case{337, 15, {6, 15}}, Case{312, 13, {6, 13}}}) {
        const BaseUnits b = platform::base_units(c.letters, c.height);
        EXPECT_EQ(b.x, c.want.x) << c.letters;
        EXPECT_EQ(b.y, c.want.y) << c.letters;
    }
}

// Across is units times base x over 4, down is units times base y over 8. For example, 93 units
// with base 7 gives 162.75, rounded to 163; with base 16 it gives exactly 186.
TEST(DialogUnits, PixelsRoundHalvesAwayFromZero) {
    struct Case {
        int32_t units;
        BaseUnits base;
        int32_t across, down;
    };
    const Case cases[] = {
        {0, {7, 16}, 0, 0},      {4, {7, 16}, 7, 8},        {93, {7, 16}, 163, 186},  // 162.75
        {1, {6, 15}, 2, 2},      // 1.5 and 1.875
        {2, {6, 15}, 3, 4},      // 3 and 3.75
        {4, {6, 12}, 6, 6},      {235, {6, 15}, 353, 441},  // 352.5 and 440.625
        {32767, {40, 80}, 327670, 327670},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::horizontal_pixels(c.units, c.base), c.across) << c.units;
        EXPECT_EQ(platform::vertical_pixels(c.units, c.base), c.down) << c.units;
    }
}

// Code point order: a blank before digits and letters, Latin capitals before small letters, Greek
// after Latin, and a character beyond U+FFFF after every one below it (which UTF-16 order would
// not give); equal texts keep the order in which they were added.
TEST(SortedList, OrdersByCodePointKeepingEqualTextsInTheirOrder) {
    // The expected vector holds item indexes in sorted order. The "x_" names come first because
    // their fourth blank sorts below the Σ after three blanks. "B" comes before both "b", and the
    // two "b" keep their added order, 3 then 8.
    const std::vector<std::string> items = {"   Σύνολο", "    x_10", "    x_ 2", "b", "\xF0\x9F\x98\x80", "B",
                                            "\xEF\xBC\xA1", "    x_ 1", "b", "ά"};
    const std::vector<std::size_t> want = {7, 2, 1, 0, 5, 3, 8, 9, 6, 4};
    EXPECT_EQ(platform::sorted_order(items), want);
    // An empty list gives an empty order.
    EXPECT_TRUE(platform::sorted_order({}).empty());
}

}  // namespace

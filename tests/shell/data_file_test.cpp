/*
 * Tests the program's data-file command, menu 1 item 1, in a temporary current folder. Queued
 * choices and cancels answer each file dialog it shows. The recorded dialogs, transcript lines,
 * box texts and notice positions are checked, along with FILE_OPEN, unit 8 and DATA_FILE_NAME. A
 * parameterised suite covers sequences of choices, and two more tests check what is kept between
 * calls and that opening leaves the file unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/fixed_text.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "shell/data_file.h"
#include "state/flags.h"
#include "tests/shell/transcript_lines.h"
#include "tests/support/program.h"

namespace {

using shell_test::transcript_lines;

// The body text of the not-found box; the k-constants below are the transcript lines of the boxes,
// each a caption with its flag.
const std::string kNotFoundText = " Δεν μπορεί να εντοπιστεί το αρχείο που επέλεξες.  ";
const std::string kNotFound = "box  Δεν υπάρχει το αρχείο |0x30";
const std::string kCancelled = "box  Αποτέλεσμα επιλογής αρχείου |0x40";
const std::string kReadOnly = "box  Μορφή πρόσβασης |0x40";
const std::string kOpenFailed = "box  Λάθος στο άνοιγμα του αρχείου |0x30";
const std::string kOpened = "box  Pathname του αρχείου που άνοιξε |0x40";
const std::string kFont = "t'Arial Greek'h21w9i";

// A choice made in the dialog: a name of the test folder ("" cancels), with or without the
// read-only tick.
struct Choice {
    // Relative to the test folder unless it starts with '/'.
    std::string name;
    bool read_only = false;
};

struct DialogCase {
    const char* what;
    std::vector<Choice> choices;
    // May be fewer than the choices: in three_missing_names the command stops after the third
    // missing name, so the queued model.d is never taken.
    int dialogs;                     // how many times the dialog is shown
    std::vector<std::string> boxes;  // the box lines, in order
    std::string shown;               // the name in the notice ("" none chosen yet)
    bool opened;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.what; }

class DialogPaths : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogPaths, BoxesNoticeAndFlag) {
    const DialogCase c = GetParam();
    support::TempCurrentDir dir;
    dir.touch("model.d");
    // A name that exists, yet the program's open of it fails, as the open_fails case expects.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.d").c_str(), 0600), 0);
    const std::string folder = dir.path().string() + "/";
    support::start_program();
    // Clears what start_program recorded, so only this command's dialogs, boxes and transcript are
    // checked.
    automation::reset();
    for (const Choice& ch : c.choices) {
        if (ch.name.empty()) automation::queue_file_cancel();
        else automation::queue_file_choice(ch.name.front() == '/' ? ch.name : folder + ch.name, ch.read_only);
    }
    // True when the command is delivered.
    ASSERT_TRUE(automation::choose_menu(1, 1));

    // Every dialog is the same, with the last name in its name field.
    const auto dialogs = automation::file_dialogs();
    ASSERT_EQ(static_cast<int>(dialogs.size()), c.dialogs);
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialogs[i].title, "Select and open the datafile");
        EXPECT_EQ(dialogs[i].default_extension, "txt");
        EXPECT_EQ(dialogs[i].filter_index, 1);
        // The first dialog's name field is empty; each later one holds the previous choice's full
        // path.
        EXPECT_EQ(dialogs[i].name, i == 0 ? "" : folder + c.choices[i - 1].name);
        EXPECT_EQ(dialogs[i].read_only, i > 0 && c.choices[i - 1].read_only);
        ASSERT_EQ(dialogs[i].filters.size(), 5u);
        // The null row is skipped here; the source-file filter is checked only loosely below.
        const char* filters[5][2] = {{"Data Files(*.d)", "*.d"},
                                     {"Data Files(*.dat)", "*.dat"},
                                     {"Text Files(*.txt)", "*.txt"},
                                     {nullptr, nullptr},
                                     {"All Files(*.*)", "*.*"}};
        for (int f = 0; f < 5; ++f) {
            if (!filters[f][0]) continue;
            EXPECT_EQ(dialogs[i].filters[f].description, filters[f][0]);
            EXPECT_EQ(dialogs[i].filters[f].patterns, filters[f][1]);
        }
        // The fourth offers program source files: two extensions joined by ';'.
        const std::string& source = dialogs[i].filters[3].patterns;
        // Exactly one ';' means exactly two patterns.
        EXPECT_EQ(std::count(source.begin(), source.end(), ';'), 1);
        EXPECT_FALSE(dialogs[i].filters[3].description.empty());
    }

    // The whole transcript: dialogs and boxes, then the notice in the information window.
    std::vector<std::string> want;
    std::size_t box = 0;
    for (int i = 0; i < c.dialogs; ++i) {
        const Choice& ch = c.choices[static_cast<std::size_t>(i)];
        want.push_back("dialog " + (ch.name.empty() ? "" : folder + ch.name));
        // Each dialog takes boxes until one that is not the read-only box. For
        // read_only_tick_on_a_missing_name, a.d takes kReadOnly and kNotFound, and model.d takes
        // kReadOnly and kOpened.
        while (box < c.boxes.size()) {
            want.push_back(c.boxes[box]);
            if (c.boxes[box++] != kReadOnly) break;
        }
    }
    const std::string shown = c.shown.empty() ? "" : folder + c.shown;
    // On success the notice is two lines, a 2900 ms pause and a clear. On failure the window is
    // cleared first, then four lines, a 4500 ms pause and a clear.
    if (c.opened) {
        for (const std::string& l : {std::string("text 10 Τα δεδομένα σου θα διαβαστούν από το αρχείο"), "text 10 " + shown,
                                     std::string("pause 2900"), std::string("clear 10")})
            want.push_back(l);
    } else {
        for (const std::string& l :
             {std::string("clear 10"), std::string("text 10 Δεν είναι δυνατή η πρόσβαση σε αρχείο δεδομένων."),
              "text 10 " + shown, std::string("text 10   Κλείσε το παράθυρο με το γνωστό τρόπο,"),
              std::string("text 10 ή προσπάθησε ξανά για το άνοιγμα αρχείου."), std::string("pause 4500"),
              std::string("clear 10")})
            want.push_back(l);
    }
    std::vector<std::string> got = transcript_lines();
    ASSERT_FALSE(got.empty());
    // The transcript's first line records the menu choice, which is not part of the expected
    // lines.
    got.erase(got.begin());  // the menu command
    EXPECT_EQ(got, want);

    // The texts of the boxes, and the path box naming the file opened.
    const std::map<std::string, std::string> texts = {
        {" Δεν υπάρχει το αρχείο ", kNotFoundText},
        {" Αποτέλεσμα επιλογής αρχείου ", " Δεν επιλέχτηκε κάποιο αρχείο ! "},
        {" Μορφή πρόσβασης ", " Το αρχείο είναι μόνο για ανάγνωση! "},
        {" Λάθος στο άνοιγμα του αρχείου ", " Δεν μπορεί να ανοίξει το αρχείο που επέλεξες. "},
        {" Pathname του αρχείου που άνοιξε ", folder + c.shown},
    };
    for (const auto& b : automation::boxes()) {
        // Every box shown must carry one of these five captions.
        ASSERT_EQ(texts.count(b.caption), 1u) << b.caption;
        EXPECT_EQ(b.text, texts.at(b.caption));
    }

    // The notice: its positions and font; the name line carries all 512 characters.
    const auto info = automation::window(10);
    ASSERT_TRUE(info);
    struct At {
        int x, y;
    };
    // Index 1 is the name line in both layouts, which the check after the loop relies on.
    const std::vector<At> at = c.opened ? std::vector<At>{{7, 40}, {7, 65}}
                                        : std::vector<At>{{7, 30}, {10, 60}, {10, 90}, {18, 120}};
    ASSERT_EQ(info->texts.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(info->texts[i].x, at[i].x);
        EXPECT_EQ(info->texts[i].y, at[i].y);
        EXPECT_EQ(info->texts[i].font, kFont);
    }
    EXPECT_EQ(info->texts[1].text, core::fit(shown, 512));

    // The flag, unit 8 and the trimmed DATA_FILE_NAME must all agree with whether the file opened.
    EXPECT_EQ(state::FILE_OPEN, c.opened);
    EXPECT_EQ(core::unit_is_file(8), c.opened);
    EXPECT_EQ(std::string(core::trim_right(shell::DATA_FILE_NAME)), shown);
}

// 522 characters, more than the 512 the name field takes; the case expects the choice to count as
// a cancel.
const std::string kLongName = std::string(520, 'x') + ".d";

INSTANTIATE_TEST_SUITE_P(
    Choices, DialogPaths,
    ::testing::Values(
        DialogCase{"cancel", {{""}}, 1, {kCancelled}, "", false},
        DialogCase{"three_missing_names",
                   {{"a.d"}, {"b.d"}, {"c.d"}, {"model.d"}},
                   3,
                   {kNotFound, kNotFound, kNotFound},
                   "c.d",
                   false},
        DialogCase{"missing_then_existing", {{"a.d"}, {"model.d"}}, 2, {kNotFound, kOpened}, "model.d", true},
        DialogCase{"missing_then_cancel", {{"a.d"}, {""}}, 2, {kNotFound, kCancelled}, "a.d", false},
        DialogCase{"read_only_tick", {{"model.d", true}}, 1, {kReadOnly, kOpened}, "model.d", true},
        DialogCase{"read_only_tick_on_a_missing_name",
                   {{"a.d", true}, {"model.d", true}},
                   2,
                   {kReadOnly, kNotFound, kReadOnly, kOpened},
                   "model.d",
                   true},
        DialogCase{"open_fails", {{"pipe.d"}}, 1, {kOpenFailed}, "pipe.d", false},
        DialogCase{"name_too_long_for_the_field", {{kLongName}}, 1, {kCancelled}, "", false}),
    [](const auto& info) { return std::string(info.param.what); });

// The last choice stays in the dialog's name field and in DATA_FILE_NAME from one call to the next;
// the first filter is selected again.
TEST(DataFile, LastChoiceIsKeptBetweenCalls) {
    support::TempCurrentDir dir;
    dir.touch("model.d");
    dir.touch("other.d");
    const std::string model = (dir.path() / "model.d").string(), other = (dir.path() / "other.d").string();
    support::start_program();
    // Both start empty, before any choice.
    EXPECT_EQ(shell::DIALOG_FILE_BUFFER, "");
    EXPECT_EQ(shell::DATA_FILE_NAME, "");

    automation::queue_file_choice(model);
    ASSERT_TRUE(automation::choose_menu(1, 1));
    EXPECT_EQ(shell::DIALOG_FILE_BUFFER, model);

    // Clears the first call's records, so file_dialogs holds only this call's single dialog.
    automation::reset();
    automation::queue_file_cancel();
    ASSERT_TRUE(automation::choose_menu(1, 1));
    ASSERT_EQ(automation::file_dialogs().size(), 1u);
    EXPECT_EQ(automation::file_dialogs()[0].name, model);
    EXPECT_EQ(automation::file_dialogs()[0].filter_index, 1);
    EXPECT_EQ(shell::DIALOG_FILE_BUFFER, model);
    // A cancel leaves the earlier name in DATA_FILE_NAME, and the failure notice still names it.
    EXPECT_EQ(shell::DATA_FILE_NAME, model);
    EXPECT_EQ(automation::window(10)->texts.at(1).text, core::fit(model, 512));  // the failure notice

    automation::reset();
    automation::queue_file_choice(other);
    ASSERT_TRUE(automation::choose_menu(1, 1));
    // The dialog shows the previous choice, model, while the buffer takes the new one.
    EXPECT_EQ(automation::file_dialogs().at(0).name, model);
    EXPECT_EQ(shell::DIALOG_FILE_BUFFER, other);
    EXPECT_TRUE(state::FILE_OPEN);
}

// A file chosen is read, never changed: its content and time stay as they were.
TEST(DataFile, OpeningLeavesTheFileAsItWas) {
    support::TempCurrentDir dir;
    dir.touch("model.d");
    {
        std::FILE* f = std::fopen((dir.path() / "model.d").c_str(), "w");
        std::fputs("3 10\n", f);
        std::fclose(f);
    }
    // Read-only on disk, so any write the program tried would fail rather than change the file.
    ASSERT_EQ(chmod((dir.path() / "model.d").c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(stat((dir.path() / "model.d").c_str(), &before), 0);
    support::start_program();
    automation::queue_file_choice((dir.path() / "model.d").string(), true);
    ASSERT_TRUE(automation::choose_menu(1, 1));
    EXPECT_TRUE(state::FILE_OPEN);
    // A further command, item 3 of menu 1, also runs before the file is checked.
    ASSERT_TRUE(automation::choose_menu(1, 3));
    struct stat after {};
    ASSERT_EQ(stat((dir.path() / "model.d").c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    // The modification time is compared to the nanosecond, so even a rewrite of the same bytes
    // would show.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace

/*
 * Tests the program's menu bar through the automation layer. They cover the shape and ids of its
 * six menus, the built-in exit and editor items, and the check marks that move between the open
 * and close items of the first menu. They also cover the flags that a close or a fresh open
 * resets, where the help routine looks for its page, and the warnings the open and help items give
 * while the start screen waits for Enter. Each test starts the program with support::start_program
 * and clears the recorded transcript and boxes with automation::reset just before the step it
 * checks, so only that step's lines and boxes are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/list_read.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "platform/system_services.h"
#include "shell/menu_bar.h"
#include "state/flags.h"
#include "tests/shell/transcript_lines.h"
#include "tests/support/program.h"

namespace {

using shell_test::file_marks;
using shell_test::Marks;
using shell_test::transcript_lines;

// ---- The menu bar ------------------------------------------------------------------------------

enum class Bound { Title, Separator, Routine, Builtin };
// One expected menu entry; command is compared only for Builtin entries, the others keep CMD_NONE.
struct Expected {
    const char* text;
    Bound bound;
    int32_t command = win::CMD_NONE;  // Builtin
};

// The menu bar as the user sees it: six titles, each with its items in order; every item that is
// not a built-in command runs a program routine.
const std::vector<std::pair<Expected, std::vector<Expected>>> kBar = {
    {{"&Αρχείο", Bound::Title},
     {{"Α&νοιγμα αρχείου δεδομένων", Bound::Routine},
      {"sep", Bound::Separator},
      {"&Κλείσιμο του αρχείου", Bound::Routine},
      {"sep", Bound::Separator},
      {"&Δημιουργία αρχείου (NotePad)", Bound::Routine},
      {"sep", Bound::Separator},
      {"&Eξοδος", Bound::Builtin, win::CMD_EXIT}}},
    {{"&Eπεξεργασία", Bound::Title},
     {{"Ε&πιλογή κειμένου", Bound::Builtin, win::CMD_SELECT_TEXT},
      {"Επ&ιλογή τμήματος παραθύρου", Bound::Builtin, win::CMD_SELECT_GRAPHICS},
      {"Επι&λογή όλου του παραθύρου", Bound::Builtin, win::CMD_SELECT_ALL},
      {"&Αντιγραφή (Copy)", Bound::Builtin, win::CMD_COPY},
      {"Επι&κόλληση (Paste)", Bound::Builtin, win::CMD_PASTE}}},
    {{"&Αρχικές διαδικασίες", Bound::Title},
     {{"&Ανάγνωση δεδομένων", Bound::Routine},
      {"sep", Bound::Separator},
      {"Ε&μφάνιση αρχικών στοιχείων", Bound::Routine},
      {"sep", Bound::Separator},
      {"Ε&μφάνιση της μήτρας [Ι-Α]", Bound::Routine}}},
    {{"Ει&δικές διεργασίες", Bound::Title},
     {{"&Γράφημα δυναμικού", Bound::Routine},
      {"&Γράφημα εκροών", Bound::Routine},
      {"&Συνήθεις προβλέψεις", Bound::Routine},
      {"sep", Bound::Separator},
      {"&Γράφημα δυναμικού", Bound::Routine},
      {"&Προβλέψεις με τη μήτρα Q", Bound::Routine},
      {"sep", Bound::Separator},
      {"Ε&φαρμογή αρίστου ελέγχου", Bound::Routine},
      {"Γρά&φημα για κάθε στάδιο", Bound::Routine}}},
    {{"Εμ&φάνιση", Bound::Title},
     {{"&Χωρίς ταινίες (λωρίδες)", Bound::Builtin, win::CMD_SIZE_TO_FIT},
      {"sep", Bound::Separator},
      {"&Κάλυψη όλης της οθόνης", Bound::Builtin, win::CMD_FULL_SCREEN}}},
    {{"&Βοηθητικές πληροφορίες", Bound::Title}, {{"&Οδηγίες χρήσης", Bound::Routine}}},
};

// Titles, routine items and separators share one id counter from 1101, taken in display order,
// while built-in items carry their command as their id and leave the counter alone. Example: menu
// 1 is 1101, its items 1102 to 1107 up to the notepad separator, Exit is CMD_EXIT, menu 2 is 1108,
// and since menu 2 holds only built-ins, menu 3 is 1109.
TEST(MenuBar, HasEveryTitleItemAndSeparatorInOrder) {
    support::start_program();
    const auto bar = automation::menu_bar();
    ASSERT_EQ(bar.size(), kBar.size());
    int32_t next_id = 1101, items = 0, separators = 0;
    for (std::size_t m = 0; m < bar.size(); ++m) {
        SCOPED_TRACE(bar[m].text);
        EXPECT_EQ(bar[m].text, kBar[m].first.text);
        EXPECT_EQ(bar[m].id, next_id++);
        const auto& want = kBar[m].second;
        ASSERT_EQ(bar[m].items.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const auto& got = bar[m].items[i];
            SCOPED_TRACE(want[i].text);
            EXPECT_EQ(got.text, want[i].text);
            EXPECT_FALSE(got.grayed || got.disabled);
            // Only "Α&νοιγμα αρχείου δεδομένων" starts with a check mark.
            EXPECT_EQ(got.checked, m == 0 && i == 0);
            EXPECT_EQ(got.separator, want[i].bound == Bound::Separator);
            switch (want[i].bound) {
            case Bound::Builtin:
                EXPECT_FALSE(got.routine);
                EXPECT_EQ(got.command, want[i].command);
                EXPECT_EQ(got.id, want[i].command);
                ++items;
                break;
            case Bound::Routine:
                EXPECT_TRUE(got.routine);
                EXPECT_EQ(got.id, next_id++);
                ++items;
                break;
            case Bound::Separator:
                EXPECT_FALSE(got.routine);
                EXPECT_EQ(got.command, win::CMD_NONE);
                EXPECT_EQ(got.id, next_id++);
                ++separators;
                break;
            case Bound::Title: ADD_FAILURE(); break;
            }
        }
    }
    // 22 items are 4, 5, 3, 7, 2 and 1 per menu, and 8 separators are 3, 0, 2, 2, 1 and 0,
    // matching kBar.
    EXPECT_EQ(items, 22);
    EXPECT_EQ(separators, 8);
    // Titles and separators do nothing when chosen.
    automation::reset();
    // Item 2 of menu 1 is its first separator; choosing it returns false and the transcript
    // records only "ignored".
    EXPECT_FALSE(automation::choose_menu(1, 2));
    EXPECT_EQ(transcript_lines(), (std::vector<std::string>{"ignored"}));
}

// "&Eξοδος" ends the program at once, without a question.
TEST(MenuBar, ExitEndsWithoutAQuestion) {
    support::start_program();
    automation::reset();
    // Item 7 of menu 1 is Exit; the end is already seen here, with no box and no event processing
    // in between.
    ASSERT_TRUE(automation::choose_menu(1, 7));
    EXPECT_TRUE(automation::program_ended());
    EXPECT_TRUE(automation::boxes().empty());
}

TEST(MenuBar, NotepadStartsTheEditor) {
    support::start_program();
    automation::reset();
    // Item 5 is the NotePad item; the started program is recorded by name and no box appears.
    ASSERT_TRUE(automation::choose_menu(1, 5));
    EXPECT_EQ(automation::started_programs(), (std::vector<std::string>{"NotePad.exe"}));
    EXPECT_TRUE(automation::boxes().empty());
}

// ---- The check marks of the two file items ------------------------------------------------------

struct MarkStep {
    const char* what;
    int32_t item;           // of menu 1: 1 open, 3 close
    const char* choice;     // for the open: a file of the folder, "" to cancel, "-" for three missing names
    // The marks of the open and close items expected after the step, as file_marks reports them.
    Marks after;
};

// All steps run in one program in order, so each step's expected marks follow from the step
// before; even on a fresh start, with no file open, a close moves the mark to the close item.
TEST(MenuBar, CheckMarksFollowOpensAndCloses) {
    support::TempCurrentDir dir;
    dir.touch("model.d");
    const std::string folder = dir.path().string() + "/";
    support::start_program();
    // On start only the open item is checked.
    EXPECT_EQ(file_marks(), (Marks{true, false}));
    const MarkStep steps[] = {
        {"close on a fresh start moves the mark", 3, nullptr, {false, true}},
        {"close again moves it back", 3, nullptr, {true, false}},
        {"a cancelled open leaves the marks", 1, "", {true, false}},
        {"a successful open moves the mark", 1, "model.d", {false, true}},
        {"a failed open leaves the marks", 1, "-", {false, true}},
        {"a cancelled open leaves them too", 1, "", {false, true}},
        {"close after an open", 3, nullptr, {true, false}},
        {"a second successful open", 1, "model.d", {false, true}},
        {"open once more while open: the marks stay", 1, "model.d", {false, true}},
    };
    for (const MarkStep& s : steps) {
        SCOPED_TRACE(s.what);
        // A close step has a null choice and queues no answer; "" queues a cancel, "-" queues
        // three paths that do not exist in the folder, and any other name queues that file of the
        // folder.
        if (s.choice && std::string(s.choice).empty()) automation::queue_file_cancel();
        else if (s.choice && std::string(s.choice) == "-")
            for (const char* n : {"a.d", "b.d", "c.d"}) automation::queue_file_choice(folder + n);
        else if (s.choice) automation::queue_file_choice(folder + s.choice);
        ASSERT_TRUE(automation::choose_menu(1, s.item));
        EXPECT_EQ(file_marks(), s.after);
    }
}

// ---- The flags after "&Κλείσιμο του αρχείου" -----------------------------------------------------

void set_every_flag_off_its_start() {
    // Each flag is set opposite to the value expect_flags_for_next_file checks, so a flag the
    // routine leaves alone fails that check.
    state::FILE_OPEN = true;
    state::DATA_READ = true;
    state::RATES_READY = false;
    state::GIVEN_AS_RATES = false;
    state::Q_CHART_REQ = true;
    state::OPT_SOLVED = true;
    state::INITIAL_DATA_SHOWN = true;
    state::STOCK_CHART_REQ = true;
    state::OUTFLOW_CHART_REQ = true;
}

// The flags for the next data file; the chart requests of the usual forecast are kept.
void expect_flags_for_next_file(bool file_open) {
    // file_open is false after a close and true after a successful open; every other flag must end
    // the same way in both.
    EXPECT_EQ(state::FILE_OPEN, file_open);
    EXPECT_FALSE(state::DATA_READ);
    EXPECT_TRUE(state::RATES_READY);
    EXPECT_TRUE(state::GIVEN_AS_RATES);
    EXPECT_FALSE(state::Q_CHART_REQ);
    EXPECT_FALSE(state::OPT_SOLVED);
    EXPECT_FALSE(state::INITIAL_DATA_SHOWN);
    EXPECT_TRUE(state::STOCK_CHART_REQ);
    EXPECT_TRUE(state::OUTFLOW_CHART_REQ);
}

// Both cases run in the same program: after the first case's close, the second opens the file
// again.
TEST(MenuBar, CloseResetsTheFlagsAndClosesTheUnitKeepingTheFile) {
    support::TempCurrentDir dir;
    dir.touch("model.d");
    support::start_program();
    struct Case {
        const char* what;
        bool unit_connected;  // else the reader has closed it after a complete read
    };
    for (const Case c : {Case{"file opened, not read", true}, Case{"file read and closed by the reader", false}}) {
        SCOPED_TRACE(c.what);
        automation::queue_file_choice((dir.path() / "model.d").string());
        ASSERT_TRUE(automation::choose_menu(1, 1));
        ASSERT_TRUE(core::unit_is_file(8));
        // This mimics the reader closing unit 8 after a complete read; the close routine must then
        // handle a unit that is already closed.
        if (!c.unit_connected) core::UNIT_CLOSE(8);
        set_every_flag_off_its_start();
        automation::reset();
        ASSERT_TRUE(automation::choose_menu(1, 3));
        expect_flags_for_next_file(false);
        EXPECT_FALSE(core::unit_is_file(8));
        // The close disconnects the unit but never deletes the data file.
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "model.d"));
        EXPECT_TRUE(automation::boxes().empty());
        EXPECT_EQ(file_marks(), (Marks{true, false}));
    }
}

// A successful open starts the model afresh, as a close does, and the file is read from its start.
TEST(MenuBar, NewOpenStartsTheModelAfresh) {
    support::TempCurrentDir dir;
    // Two lines are written so that the line read shows where unit 8 stands.
    std::ofstream(dir.path() / "model.d") << "first line\nsecond line\n";
    support::start_program();
    const std::string path = (dir.path() / "model.d").string();
    automation::queue_file_choice(path);
    ASSERT_TRUE(automation::choose_menu(1, 1));
    std::string line;
    // UNIT_READ_LINE returns 0 on success and pads to the asked width: "first line" is 10
    // characters plus 10 blanks for 20.
    ASSERT_EQ(core::UNIT_READ_LINE(8, line, 20), 0);
    EXPECT_EQ(line, "first line          ");

    set_every_flag_off_its_start();
    automation::queue_file_choice(path);  // the same file again, the unit still connected to it
    ASSERT_TRUE(automation::choose_menu(1, 1));
    expect_flags_for_next_file(true);
    // After the first read the unit stood at the second line; reading "first line" again shows
    // that the reopen starts unit 8 from the top of the file.
    ASSERT_EQ(core::UNIT_READ_LINE(8, line, 20), 0);
    EXPECT_EQ(line, "first line          ");

    // A failed open changes nothing but FILE_OPEN.
    set_every_flag_off_its_start();
    // After a cancel only FILE_OPEN drops from true to false; DATA_READ and OPT_SOLVED keep the
    // values set just before.
    automation::queue_file_cancel();
    ASSERT_TRUE(automation::choose_menu(1, 1));
    EXPECT_FALSE(state::FILE_OPEN);
    EXPECT_TRUE(state::DATA_READ);
    EXPECT_TRUE(state::OPT_SOLVED);
}

// ---- The help page --------------------------------------------------------------------------------

struct HelpCase {
    const char* what;
    // here puts the page in the current directory, installed puts it in the folder given as the
    // resources folder.
    bool here, installed;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.what; }

class Help : public ::testing::TestWithParam<HelpCase> {};

// In the "neither" case a copy sits in a folder that is not searched, so the advice box appears.
// In every case the page is then started by the bare name HelpText.htm, between a wait notice in
// window 10 and a clear after pause 95.
TEST_P(Help, AdvisesOnlyWhenThePageIsNowhereAndStartsItAnyway) {
    const HelpCase c = GetParam();
    support::TempCurrentDir dir;
    dir.make_folder("installed");
    dir.make_folder("elsewhere");
    if (c.here) dir.touch("HelpText.htm");
    if (c.installed) dir.touch("installed/HelpText.htm");
    if (!c.here) dir.touch("elsewhere/HelpText.htm");  // neither here nor installed: not found
    support::start_program();
    automation::set_resources_folder(dir.path().string() + "/installed/");
    automation::reset();
    ASSERT_TRUE(automation::choose_menu(6, 1));

    std::vector<std::string> want{"menu &Οδηγίες χρήσης"};
    if (!c.here && !c.installed)
        want.push_back("box   Προτιμότερο είναι να κλείσεις το πρόγραμμα και να ξεκινήσεις από την αρχή. |0x40");
    for (const char* l : {"clear 10", "text 10 ....Περίμενε.....", "pause 95", "program Explorer.exe HelpText.htm", "clear 10"})
        want.push_back(l);
    EXPECT_EQ(transcript_lines(), want);
    if (!c.here && !c.installed) {
        ASSERT_EQ(automation::boxes().size(), 1u);
        EXPECT_EQ(automation::boxes()[0].text,
                  " Καλύτερα να εμφανίσεις τις βοηθητικές πληροφορίες, πρίν ανοίξεις αρχείο δεδομένων.");
    }
    // Window 10 ends with one recorded text, placed at (30, 60).
    const auto info = automation::window(10);
    ASSERT_EQ(info->texts.size(), 1u);
    EXPECT_EQ(info->texts[0].x, 30);
    EXPECT_EQ(info->texts[0].y, 60);
    EXPECT_FALSE(automation::program_ended());
}

// The last argument names each instance after its what field, as PrintTo does in failure messages.
INSTANTIATE_TEST_SUITE_P(Places, Help,
                         ::testing::Values(HelpCase{"here", true, false}, HelpCase{"installed", false, true},
                                           HelpCase{"both", true, true}, HelpCase{"neither", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Without a stand-in, the installed resources are the program's own, which hold the help page.
TEST(HelpPlace, InstalledResourcesHoldTheHelpPage) {
    support::start_program();
    // Without set_resources_folder, the folder ends in '/' so that file names can be appended
    // directly.
    const std::string folder = platform::resources_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(core::FILE_EXISTS(folder + "HelpText.htm"));
}

// The earlier help routine, which no menu item reaches, looks in the current directory only: with
// the page installed but not there it only advises; with the page there it opens it after the wait
// notice in the focus window, the information window.
TEST(HelpOld, OpensThePageFromTheCurrentDirectoryOnly) {
    support::TempCurrentDir dir;
    dir.make_folder("installed");
    dir.touch("installed/HelpText.htm");
    support::start_program();
    automation::set_resources_folder(dir.path().string() + "/installed/");
    automation::reset();
    // With the page only in the installed folder, the routine gives its advice box and starts no
    // program.
    shell::GET_HELP_OLD(0);
    EXPECT_EQ(transcript_lines(), (std::vector<std::string>{
                                      "box Κλείσε το πρόγραμμα και ξεκίνησε από την αρχή για βοηθητικές πληροφορίες....|0x40"}));
    ASSERT_EQ(automation::boxes().size(), 1u);
    EXPECT_EQ(automation::boxes()[0].text, "Εμφάνισε τις βοηθητικές πληροφορίες, αφού ανοίξεις αρχείο δεδομένων");
    EXPECT_TRUE(automation::started_programs().empty());

    // With the page now in the current directory, the routine runs the same wait-and-start
    // sequence as the menu item, with no box.
    dir.touch("HelpText.htm");
    automation::reset();
    shell::GET_HELP_OLD(0);
    EXPECT_EQ(transcript_lines(), (std::vector<std::string>{"clear 10", "text 10 ....Περίμενε.....", "pause 95",
                                                            "program Explorer.exe HelpText.htm", "clear 10"}));
    EXPECT_TRUE(automation::boxes().empty());
}

// ---- The warnings while the start screen waits for Enter --------------------------------------------

struct EnterCase {
    const char* what;
    int32_t menu, item;
    // Only this leading part of the transcript is compared; the routine may record more after it.
    std::vector<std::string> lines;  // the transcript of the routine, up to its notice
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.what; }

class DuringEnterWait : public ::testing::TestWithParam<EnterCase> {};

// The queued action runs while start_program is still in progress; it records WAIT_ENTER at that
// moment, chooses the item and copies the transcript before the program goes on.
TEST_P(DuringEnterWait, WarnsAsksToEndAndGoesOn) {
    const EnterCase c = GetParam();
    support::TempCurrentDir dir;
    dir.touch("HelpText.htm");
    std::vector<std::string> lines;
    bool waiting = false;
    automation::queue_user_action([&] {
        waiting = state::WAIT_ENTER;
        automation::reset();
        automation::choose_menu(c.menu, c.item);
        lines = transcript_lines();
    });
    support::start_program();
    EXPECT_TRUE(waiting);
    ASSERT_GE(lines.size(), c.lines.size());
    // The transcript is cut to the length of the expected lines before comparing; the cast suits
    // iterator arithmetic.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(c.lines.size())), c.lines);
    // The exit asked for ends the program once the loop runs again.
    EXPECT_TRUE(automation::run_until(automation::program_ended));
}

// The open item warns, shows the termination box, runs the file dialog (the empty "dialog " line)
// and reports its result. The help item warns with style 0x30, shows the termination box, then
// starts the page from the current directory as usual.
INSTANTIATE_TEST_SUITE_P(
    Routines, DuringEnterWait,
    ::testing::Values(
        EnterCase{"open",
                  1,
                  1,
                  {"menu Α&νοιγμα αρχείου δεδομένων", "box  Αφού δεν πάτησες το Enter, το πρόγραμμα θα κλείσει.|0x40",
                   "box Tερματισμός προγράμματος|0", "dialog ", "box  Αποτέλεσμα επιλογής αρχείου |0x40"}},
        EnterCase{"help",
                  6,
                  1,
                  {"menu &Οδηγίες χρήσης", "box     Δεν πάτησες το Enter και το πρόγραμμα θα κλείσει... |0x30",
                   "box Tερματισμός προγράμματος|0", "clear 10", "text 10 ....Περίμενε.....", "pause 95",
                   "program Explorer.exe HelpText.htm", "clear 10"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Both items are chosen in one action, so the boxes are in the order of the transcripts above: 0
// the open warning, 1 its termination box, 2 the file result, 3 the help warning and 4 its
// termination box.
TEST(DuringEnterWait, TheWarningTextsStandAsTheyAre) {
    automation::queue_user_action([] {
        automation::choose_menu(1, 1);
        automation::choose_menu(6, 1);
    });
    support::start_program();
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& b : automation::boxes()) got.emplace_back(b.text, b.caption);
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[0].first, " Πάτησε Cancel, στο πλαίσιο αναζήτησης αρχείου δεδομένων. ");
    EXPECT_EQ(got[3].first, ".....κλείσε και το παράθυρο για βοηθητικές πληροφορίες αν εμφανιστεί...");
    EXPECT_EQ(got[4].second, "Tερματισμός προγράμματος");
}

// Other items run normally while the start screen waits.
TEST(DuringEnterWait, OtherItemsRunNormally) {
    // The close item during the wait shows no box, moves the mark to itself and leaves the program
    // running.
    automation::queue_user_action([] { automation::choose_menu(1, 3); });
    support::start_program();
    EXPECT_TRUE(automation::boxes().empty());
    EXPECT_EQ(file_marks(), (Marks{false, true}));
    EXPECT_FALSE(automation::program_ended());
}

}  // namespace

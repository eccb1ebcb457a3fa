#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"
#include "platform/dialog_template.h"
#include "tests/platform/test_layer.h"

namespace {

using automation::choose_item;
using automation::DialogKey;
using automation::press_button;
using automation::press_key;
using automation::type_text;

// The names of the stages 1 to n as a forecast chart offers them, and the total after them.
std::vector<std::string> stage_names(int n, bool total) {
    std::vector<std::string> out;
    for (int c = 1; c <= n; ++c) out.push_back(core::fit("    x_" + core::two_position(c), 20));
    if (total) out.push_back(core::fit("   Σύνολο", 20));
    return out;
}

void fill(win::DIALOG& dlg, int32_t list, const std::vector<std::string>& items) {
    ASSERT_TRUE(win::DIALOG_SET_INT(dlg, list, static_cast<int32_t>(items.size()), win::LIST_ITEM_COUNT));
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_TRUE(win::DIALOG_SET_TEXT(dlg, list, items[i], static_cast<int32_t>(i + 1)));
}

std::string text_of(win::DIALOG& dlg, int32_t control, int32_t length) {
    std::string text = "untouched";
    EXPECT_TRUE(win::DIALOG_GET_TEXT(dlg, control, text, length));
    return text;
}

std::string artefact(const std::string& picture) {
    std::filesystem::create_directories(DROVENA_ARTEFACT_DIR);
    return std::string(DROVENA_ARTEFACT_DIR) + "/" + picture;
}

// ---- The two dialogs of the program, every text ----------------------------------------------------

struct ControlWant {
    int32_t id;
    const char* kind;
    std::vector<std::string> styles;
    int32_t x, y, width, height;
    std::string text;
};
struct DialogWant {
    int32_t id;
    std::string caption;
    std::vector<std::string> styles;
    int32_t width, height;
    int32_t list;
    std::vector<std::string> items;  // given in this order; the list shows them sorted
    std::vector<ControlWant> controls;
};

void PrintTo(const DialogWant& d, std::ostream* os) { *os << d.id; }

const std::vector<std::string> kListStyles = {"single-selection", "sorted",   "notify", "vertical-scroll",
                                              "border",           "no-integral-height", "tab-stop"};
const std::vector<std::string> kEditStyles = {"border", "auto-horizontal-scroll", "tab-stop"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const DialogWant kSeriesDialog{
    111,
    " Διαγραμματική εμφάνιση",
    {"modal-frame", "caption", "system-menu"},
    235,
    208,
    1005,
    stage_names(10, true),
    {
        {1, "push-button", {"default", "tab-stop"}, 93, 193, 50, 14, "Επιβεβαίωση"},
        {1005, "list-box", kListStyles, 169, 7, 49, 73, ""},
        {1006, "edit-box", kEditStyles, 25, 99, 165, 14, ""},
        {1007, "edit-box", kEditStyles, 25, 133, 166, 14, ""},
        {-1, "static-text", {"left"}, 21, 18, 140, 8, "Επέλεξε ένα ή περισσότερα  "},
        {-1, "static-text", {}, 22, 32, 135, 8, "ονόματα (μέχρι 8), από τη διπλανή "},
        {-1, "static-text", {}, 22, 45, 141, 8, "λίστα, για το γράφημα."},
        {-1, "static-text", {}, 26, 88, 171, 8, "Πληκτρολόγησε τον κύριο τίτλο του γραφήματος,"},
        {-1, "static-text", {}, 26, 121, 164, 8, "καθώς και την ένδειξη στον κατακόρυφο άξονα."},
        {-1, "group-box", {}, 2, 80, 218, 112, ""},
        {-1, "static-text", {}, 23, 156, 193, 8, "Φρόντισς να μεγενθύνεις το παράθυρο του γραφήματος,"},
        {-1, "static-text", {}, 23, 166, 193, 8, "με την ενεργοποίηση της επιλογής \"Κάλυψη όλης της"},
        {-1, "static-text", {}, 23, 177, 194, 8, "οθόονης\", από το menu της βασικής επιλογής {Εμφάνιση}"},
    }};

const DialogWant kStageDialog{
    112,
    "Επιλογή ενός ονόματος για γράφημα",
    {"modal-frame", "caption", "system-menu", "centred"},
    194,
    137,
    1008,
    stage_names(12, false),
    {
        {1, "push-button", {"default", "tab-stop"}, 87, 123, 20, 14, "OK"},
        {-1, "group-box", {}, 5, 1, 184, 120, ""},
        {1008, "list-box", plus(kListStyles, {"client-edge", "static-edge"}), 72, 28, 50, 86, ""},
        {-1, "static-text", {"left"}, 32, 8, 152, 8, "Από τη λίστα που ακολουθεί, επέλεξε ένα  "},
        {-1, "static-text", {"left"}, 40, 16, 146, 8, "μόνο όνομα, για το ανάλογο γράφημα"},
    }};

class ProgramDialog : public ::testing::TestWithParam<DialogWant> {};

// Each dialog as the user sees it: caption, size, font, every control with its kind, styles, place
// and text, byte for byte; the controls placed in pixels by the font's dialog units; the list
// filled and sorted. Nothing queued: the dialog is closed from its title bar.
TEST_P(ProgramDialog, ShowsEveryTextInPlace) {
    const DialogWant& want = GetParam();
    testing_layer::start();
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, want.id));
    EXPECT_EQ(dlg.template_id, want.id);
    fill(dlg, want.list, want.items);
    EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 0);
    win::DIALOG_RELEASE(dlg);
    EXPECT_EQ(dlg.template_id, 0);

    const auto shown = automation::dialogs();
    ASSERT_EQ(shown.size(), 1u);
    const auto& d = shown[0];
    EXPECT_EQ(d.id, want.id);
    EXPECT_EQ(d.caption, want.caption);
    EXPECT_EQ(d.styles, want.styles);
    EXPECT_EQ(d.width, want.width);
    EXPECT_EQ(d.height, want.height);
    EXPECT_EQ(d.font_points, 10);
    EXPECT_EQ(d.font_face, "System");
    EXPECT_EQ(d.font_family, "Liberation Sans");
    EXPECT_EQ(d.result, 0);
    EXPECT_FALSE(d.open);
    // A 10-point sans face: about 6 to 8 pixels per 4 units across, 13 to 18 per 8 units down.
    EXPECT_GE(d.base_x, 5);
    EXPECT_LE(d.base_x, 9);
    EXPECT_GE(d.base_y, 12);
    EXPECT_LE(d.base_y, 19);
    const platform::BaseUnits base{d.base_x, d.base_y};
    EXPECT_EQ(d.pixel_width, platform::horizontal_pixels(want.width, base));
    EXPECT_EQ(d.pixel_height, platform::vertical_pixels(want.height, base));

    ASSERT_EQ(d.controls.size(), want.controls.size());
    for (std::size_t i = 0; i < want.controls.size(); ++i) {
        const auto& c = d.controls[i];
        const auto& w = want.controls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ": " + w.text);
        EXPECT_EQ(c.id, w.id);
        EXPECT_EQ(c.kind, w.kind);
        EXPECT_EQ(c.styles, w.styles);
        EXPECT_EQ((std::vector<int32_t>{c.x, c.y, c.width, c.height}), (std::vector<int32_t>{w.x, w.y, w.width, w.height}));
        EXPECT_EQ(c.text, w.text);
        EXPECT_EQ((std::vector<int32_t>{c.pixel_x, c.pixel_y, c.pixel_width, c.pixel_height}),
                  (std::vector<int32_t>{platform::horizontal_pixels(w.x, base), platform::vertical_pixels(w.y, base),
                                        platform::horizontal_pixels(w.width, base),
                                        platform::vertical_pixels(w.height, base)}));
        if (w.id == want.list) EXPECT_EQ(c.items, want.items);  // stage names in order sort as given
        else EXPECT_TRUE(c.items.empty());
    }

    const std::string png = artefact("dialog_" + std::to_string(want.id) + ".png");
    ASSERT_TRUE(automation::save_dialog_png(0, png));
    const QImage picture(QString::fromStdString(png));
    EXPECT_EQ(picture.width(), d.pixel_width);
    EXPECT_EQ(picture.height(), d.pixel_height);

    const auto events = automation::events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, automation::Event::Kind::Dialog);
    EXPECT_EQ(events.back().value, want.id);
    EXPECT_EQ(events.back().detail, want.caption);
}

INSTANTIATE_TEST_SUITE_P(Templates, ProgramDialog, ::testing::Values(kSeriesDialog, kStageDialog),
                         [](const auto& info) { return std::to_string(info.param.id); });

// ---- Routines and the user's hand ------------------------------------------------------------------

// Dialog 111 as the chart front-end uses it: a routine for the list, both edit boxes and the button.
struct SeriesChoice {
    std::vector<std::string> chosen;
    std::string title = std::string(60, ' '), label = std::string(25, ' ');
    int title_changes = 0;
    std::vector<int32_t> events;
};

// Loads dialog 111 with the names of three stages and their total, every routine registered.
void load_series_dialog(win::DIALOG& dlg, SeriesChoice& got) {
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 111));
    fill(dlg, 1005, stage_names(3, true));
    const win::DialogRoutine routine = [&got](win::DIALOG& d, int32_t id, int32_t type) {
        got.events.push_back(type);
        std::string name;
        switch (id) {
        case 1005:
            win::DIALOG_GET_TEXT(d, 1005, name, 20);
            got.chosen.push_back(name);
            break;
        case 1006:
            win::DIALOG_GET_TEXT(d, 1006, got.title, 60);
            ++got.title_changes;
            break;
        case 1007: win::DIALOG_GET_TEXT(d, 1007, got.label, 25); break;
        case 1: win::DIALOG_CLOSE(d); break;
        default: ADD_FAILURE() << "routine called for control " << id;
        }
    };
    for (const int32_t id : {1005, 1006, 1007, 1}) ASSERT_TRUE(win::DIALOG_ON_EVENT(dlg, id, routine));
}

TEST(Dialogs, EachControlsEventCallsItsRoutine) {
    testing_layer::start();
    win::DIALOG dlg;
    SeriesChoice got;
    load_series_dialog(dlg, got);
    automation::queue_dialog({choose_item(1005, "    x_ 3"), choose_item(1005, "    x_ 1"), choose_item(1005, "    x_ 3"),
                              type_text(1006, "Αποθέματαx\bα"), type_text(1007, "άτομα"), press_button(1)});
    EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 1);  // the button's routine closed it
    EXPECT_EQ(got.chosen, (std::vector<std::string>{core::fit("    x_ 3", 20), core::fit("    x_ 1", 20),
                                                    core::fit("    x_ 3", 20)}));
    EXPECT_EQ(got.title, core::fit("Αποθέματαα", 60));
    EXPECT_EQ(core::char_count(got.title), 60);
    EXPECT_EQ(got.title_changes, 12);  // one a key, Backspace included
    EXPECT_EQ(got.label, core::fit("άτομα", 25));
    EXPECT_EQ(got.events.front(), win::DIALOG_SELECTION_CHANGED);
    EXPECT_EQ(got.events[3], win::DIALOG_TEXT_CHANGED);
    EXPECT_EQ(got.events.back(), win::DIALOG_CLICKED);
    // What the dialog held when it closed stays readable until the record is released.
    EXPECT_EQ(text_of(dlg, 1005, 8), "    x_ 3");
    EXPECT_EQ(text_of(dlg, 1006, 4), "Αποθ");
    EXPECT_EQ(automation::dialogs().at(0).result, 1);
    win::DIALOG_RELEASE(dlg);
    std::string text = "kept";
    EXPECT_FALSE(win::DIALOG_GET_TEXT(dlg, 1005, text, 20));
    EXPECT_EQ(text, "kept");
}

// Dialog 112 as the chart per stage uses it: a routine for the list only; its push button, which
// has none, closes the dialog with its id. The last selection is the choice.
TEST(Dialogs, AButtonWithoutARoutineClosesWithItsId) {
    testing_layer::start();
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 112));
    fill(dlg, 1008, stage_names(3, false));
    core::FixedText<100> chosen;
    int selections = 0;
    ASSERT_TRUE(win::DIALOG_ON_EVENT(dlg, 1008, [&](win::DIALOG& d, int32_t, int32_t) {
        ++selections;
        win::DIALOG_GET_TEXT(d, 1008, chosen);
    }));
    automation::queue_dialog({choose_item(1008, "    x_ 2"), choose_item(1008, "    x_ 1"), press_button(1)});
    EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 1);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(chosen.str(), core::fit("    x_ 1", 100));
}

// The keyboard: the arrow keys select every item passed over, each a change; Enter in an edit box
// presses the default button.
TEST(Dialogs, ArrowKeysSelectEveryItemPassedAndEnterPressesTheDefaultButton) {
    testing_layer::start();
    win::DIALOG dlg;
    SeriesChoice got;
    load_series_dialog(dlg, got);
    automation::queue_dialog({press_key(1005, DialogKey::Down), press_key(1005, DialogKey::Down),
                              press_key(1005, DialogKey::Down), press_key(1005, DialogKey::Up),
                              press_key(1005, DialogKey::End), type_text(1006, "T\n")});
    EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 1);
    std::vector<std::string> names;
    for (const auto& n : got.chosen) names.emplace_back(core::trim_right(n));
    EXPECT_EQ(names, (std::vector<std::string>{"    x_ 1", "    x_ 2", "    x_ 3", "    x_ 2", "   Σύνολο"}));
    EXPECT_EQ(got.title, core::fit("T", 60));
}

// Escape and the title bar close the dialog with 0; what was chosen until then counts.
TEST(Dialogs, EscapeAndTheTitleBarCloseWithZeroKeepingTheChoice) {
    testing_layer::start();
    for (const auto& close : {press_key(1008, DialogKey::Escape), automation::close_dialog()}) {
        win::DIALOG dlg;
        ASSERT_TRUE(win::DIALOG_LOAD(dlg, 112));
        fill(dlg, 1008, stage_names(4, false));
        automation::queue_dialog({press_key(1008, DialogKey::End), close});
        EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 0);
        EXPECT_EQ(text_of(dlg, 1008, 20), core::fit("    x_ 4", 20));
        win::DIALOG_RELEASE(dlg);
    }
}

// Every load starts from the template: nothing typed or chosen before is shown again.
TEST(Dialogs, EveryLoadStartsFromTheTemplate) {
    testing_layer::start();
    for (int showing = 1; showing <= 2; ++showing) {
        win::DIALOG dlg;
        ASSERT_TRUE(win::DIALOG_LOAD(dlg, 111));
        fill(dlg, 1005, stage_names(2, true));
        EXPECT_EQ(text_of(dlg, 1006, 5), "     ");
        EXPECT_EQ(text_of(dlg, 1005, 3), "   ");
        if (showing == 1) automation::queue_dialog({choose_item(1005, "    x_ 1"), type_text(1006, "abc")});
        win::DIALOG_RUN_MODAL(dlg);
        win::DIALOG_RELEASE(dlg);
    }
    const auto shown = automation::dialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].controls.at(2).text, "");
}

// The layer's own changes call no routine; a change made while the dialog runs is shown at once.
TEST(Dialogs, TheProgramsOwnChangesCallNoRoutine) {
    testing_layer::start();
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 111));
    fill(dlg, 1005, stage_names(2, true));
    int edits = 0;
    ASSERT_TRUE(win::DIALOG_ON_EVENT(dlg, 1006, [&](win::DIALOG&, int32_t, int32_t) { ++edits; }));
    ASSERT_TRUE(win::DIALOG_ON_EVENT(dlg, 1005, [&](win::DIALOG& d, int32_t, int32_t) {
        std::string name;
        win::DIALOG_GET_TEXT(d, 1005, name, 20);
        EXPECT_TRUE(win::DIALOG_SET_TEXT(d, 1006, std::string(core::trim_right(name))));
        EXPECT_TRUE(win::DIALOG_SET_TEXT(d, 1005, "    a_ 1", 1));  // the list re-sorts, the choice stays
    }));
    automation::queue_dialog({choose_item(1005, "    x_ 2"), type_text(1006, "!")});
    win::DIALOG_RUN_MODAL(dlg);
    EXPECT_EQ(edits, 1);  // the typed "!" only
    EXPECT_EQ(text_of(dlg, 1006, 10), "    x_ 2! ");
    EXPECT_EQ(text_of(dlg, 1005, 8), "    x_ 2");
}

// A list without the sorted style shows its items in the order they were counted; a sorted one in
// code point order. A click chooses the item under the mouse in either.
TEST(Dialogs, SortedListsShowCodePointOrderOthersTheirOwn) {
    testing_layer::start();
    automation::set_dialog_template(200, R"(dialog 200
size 200 100
font 10 "System"
control 1 list-box 5 5 60 80 "" sorted vertical-scroll border
control 2 list-box 80 5 60 80 "" vertical-scroll border
)");
    const std::vector<std::string> items = {"beta", "Gamma", "άλφα", "alpha", "Beta", "alpha"};
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 200));
    fill(dlg, 1, items);
    fill(dlg, 2, items);
    automation::queue_dialog({choose_item(1, "Gamma"), choose_item(2, "άλφα")});
    win::DIALOG_RUN_MODAL(dlg);
    const auto d = automation::dialogs().at(0);
    EXPECT_EQ(d.controls.at(0).items, (std::vector<std::string>{"Beta", "Gamma", "alpha", "alpha", "beta", "άλφα"}));
    EXPECT_EQ(d.controls.at(1).items, items);
    EXPECT_EQ(text_of(dlg, 1, 5), "Gamma");
    EXPECT_EQ(text_of(dlg, 2, 4), "άλφα");
}

// ---- What the operations refuse --------------------------------------------------------------------

TEST(Dialogs, AMissingOrUnreadableTemplateLoadsNothing) {
    testing_layer::start();
    automation::set_dialog_template(111, std::nullopt);
    automation::set_dialog_template(120, "dialog 121\nsize 10 10\nfont 10 \"System\"\n");  // names another
    automation::set_dialog_template(122, "dialog 122\nsize 10 10\n");                       // no font
    for (const int32_t id : {107, 111, 120, 122, 0, -5}) {
        SCOPED_TRACE(id);
        win::DIALOG dlg;
        ASSERT_TRUE(win::DIALOG_LOAD(dlg, 112));
        EXPECT_FALSE(win::DIALOG_LOAD(dlg, id));
        EXPECT_EQ(dlg.template_id, 0);  // emptied
        EXPECT_FALSE(dlg.state);
        EXPECT_FALSE(win::DIALOG_SET_INT(dlg, 1008, 3, win::LIST_ITEM_COUNT));
        EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), -1);
    }
    EXPECT_TRUE(automation::dialogs().empty());
}

TEST(Dialogs, OperationsRefuseWhatTheControlDoesNotHave) {
    testing_layer::start();
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 111));
    const auto noop = [](win::DIALOG&, int32_t, int32_t) {};
    EXPECT_FALSE(win::DIALOG_SET_INT(dlg, 1006, 3, win::LIST_ITEM_COUNT));  // an edit box
    EXPECT_FALSE(win::DIALOG_SET_INT(dlg, 1005, -1, win::LIST_ITEM_COUNT));
    EXPECT_FALSE(win::DIALOG_SET_INT(dlg, 1005, 3, 0));                     // another property
    EXPECT_FALSE(win::DIALOG_SET_INT(dlg, 999, 3, win::LIST_ITEM_COUNT));   // no such control
    EXPECT_TRUE(win::DIALOG_SET_INT(dlg, 1005, 2, win::LIST_ITEM_COUNT));
    EXPECT_FALSE(win::DIALOG_SET_TEXT(dlg, 1005, "x", 0));
    EXPECT_FALSE(win::DIALOG_SET_TEXT(dlg, 1005, "x", 3));
    EXPECT_FALSE(win::DIALOG_SET_TEXT(dlg, 1006, "x", 1));
    EXPECT_FALSE(win::DIALOG_SET_TEXT(dlg, -1, "x", 0));  // the controls without an id
    EXPECT_FALSE(win::DIALOG_ON_EVENT(dlg, -1, noop));
    EXPECT_FALSE(win::DIALOG_ON_EVENT(dlg, 999, noop));
    std::string text = "kept";
    EXPECT_FALSE(win::DIALOG_GET_TEXT(dlg, 999, text, 10));
    EXPECT_EQ(text, "kept");
    // Fewer items drop a selection beyond them.
    EXPECT_TRUE(win::DIALOG_SET_TEXT(dlg, 1005, "one", 1));
    EXPECT_TRUE(win::DIALOG_SET_TEXT(dlg, 1005, "two", 2));
    automation::queue_dialog({choose_item(1005, "two")});
    win::DIALOG_RUN_MODAL(dlg);
    EXPECT_EQ(text_of(dlg, 1005, 3), "two");
    EXPECT_TRUE(win::DIALOG_SET_INT(dlg, 1005, 1, win::LIST_ITEM_COUNT));
    EXPECT_EQ(text_of(dlg, 1005, 3), "   ");
}

// What a routine throws ends the dialog and reaches the caller; the record can run again.
TEST(Dialogs, ARoutinesExceptionClosesTheDialogAndReachesTheCaller) {
    testing_layer::start();
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 112));
    fill(dlg, 1008, stage_names(2, false));
    ASSERT_TRUE(win::DIALOG_ON_EVENT(dlg, 1008, [](win::DIALOG&, int32_t, int32_t) { throw std::runtime_error("boom"); }));
    automation::queue_dialog({choose_item(1008, "    x_ 1"), choose_item(1008, "    x_ 2")});
    EXPECT_THROW(win::DIALOG_RUN_MODAL(dlg), std::runtime_error);
    EXPECT_EQ(text_of(dlg, 1008, 8), "    x_ 1");  // the second click never came
    ASSERT_TRUE(win::DIALOG_ON_EVENT(dlg, 1008, [](win::DIALOG&, int32_t, int32_t) {}));
    automation::queue_dialog({press_button(1)});
    EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 1);
}

// With auto answers off, a dialog that nothing answers ends the program rather than hang.
TEST(Dialogs, AnUnansweredDialogEndsTheProgramWithoutAutoAnswers) {
    testing_layer::start();
    win::OPEN_WINDOW_UNIT(10, "information");
    automation::set_auto_answers(false);
    win::DIALOG dlg;
    ASSERT_TRUE(win::DIALOG_LOAD(dlg, 112));
    EXPECT_THROW(win::DIALOG_RUN_MODAL(dlg), automation::ProgramEnded);
    EXPECT_TRUE(automation::program_ended());
    EXPECT_EQ(automation::events().back().kind, automation::Event::Kind::Exit);
}

// Steps that do not fit the dialog are a fault of the test, reported as such.
TEST(Dialogs, StepsThatDoNotFitAreReported) {
    testing_layer::start();
    const std::vector<std::vector<automation::DialogStep>> faulty = {
        {choose_item(1008, "    x_ 9")},
        {choose_item(1, "OK")},
        {press_button(1008)},
        {type_text(4242, "a")},
        {press_button(1), press_button(1)},
    };
    for (const auto& steps : faulty) {
        win::DIALOG dlg;
        ASSERT_TRUE(win::DIALOG_LOAD(dlg, 112));
        fill(dlg, 1008, stage_names(2, false));
        automation::queue_dialog(steps);
        EXPECT_THROW(win::DIALOG_RUN_MODAL(dlg), std::logic_error);
        automation::queue_dialog({});
        EXPECT_EQ(win::DIALOG_RUN_MODAL(dlg), 0);  // the record runs again
    }
}

}  // namespace

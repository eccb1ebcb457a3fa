/*
 * Runs the start sequence on the main-program thread and holds two helpers. DROVENA dresses the
 * frame and opens the information window at 150 columns by 18 rows. It draws a triple border and
 * the credits, then blocks on an Enter read while state::WAIT_ENTER is set, so menu routines can
 * tell that the start screen is still up. Afterwards it shows the file instructions, deletes
 * leftover fort. files, pauses, and then idles. TRY_TODELETE reaches those files through unit
 * numbers 51 to 250, and DODIALOG1 loads, runs and releases dialog 107.
 */
#include "shell/main_program.h"

#include <string>

#include "display/notices.h"
#include "platform/core/fixed_text.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "platform/run.h"
#include "state/flags.h"
#include "state/messages.h"

namespace shell {
namespace {

struct Line {
    int x, y;
    const char* font;
    int colour;
    const char* text;
};

// The start screen's credit lines: the program's name and purpose, and a line for the planner.
constexpr Line kCredits[] = {
    {120, 20, "t'Arial Greek'h22w10b", 10, "DROVENA  -  Σχεδιασμός ανθρώπινου δυναμικού"},
    {150, 55, "t'Arial Greek'h22w10b", 14, "Αποθέματα, ροές και προβλέψεις ανά βαθμίδα"},
    {80, 90, "t'Arial Greek'h22w10b", 14, "Ευστάθεια, μήτρα [Ι-Α] και άριστη πολιτική προσλήψεων"},
    {140, 130, "t'Arial Greek'h18w8b", 11, "Για τον σχεδιαστή του προσωπικού ενός οργανισμού"},
};

constexpr struct {
    int x, y;
    const char* text;
} kInstructions[] = {
    {95, 40, "....Για το άνοιγμα του αρχείου των δεδομένων...."},
    {85, 65, "Ενεργοποίησε τη βασική επιλογή Άνοιγμα αρχείου,"},
    {35, 85, "ή δώσε τη διαδοχή των εντολών {Ανοιγμα αρχείου} {Eξοδος}"},
    {100, 105, "για τέλος, ή δες τις Βοηθητικές πληροφορίες."},
};

void set_file_open_false() {
    // The flag belongs to the GUI thread's menu routines; it is written there.
    platform::on_gui_thread([] { state::FILE_OPEN = false; });
}

}  // namespace

void DROVENA() {
    using namespace win;
    set_file_open_false();
    RUN_MENU_COMMAND(CMD_STATUS_BAR);
    SET_FRAME_CAPTION(" Ειδικές Εφαρμογές");
    SET_WINDOW_PLACEMENT(FRAME_TARGET, WINDOW_PLACEMENT{4, 0, 0, 400, 802});
    OPEN_WINDOW_UNIT(state::INFO_WINDOW, "Eνδείξεις - Κατατοπιστικές πληροφορίες");
    WINDOW_LAYOUT layout;
    layout.columns = 150;
    layout.rows = 18;
    // A failed first call has rewritten each bad field to -1, so the second call runs with those
    // fields at their defaults.
    if (!SET_WINDOW_LAYOUT(layout)) SET_WINDOW_LAYOUT(layout);
    WINDOW_LAYOUT applied;
    GET_WINDOW_LAYOUT(applied);
    // The height read back is the one applied after the clip to kMaxSurface, not the one derived
    // from the 18 rows.
    state::INFO_YPIXELS = applied.height;

    SET_BACKGROUND_COLOUR(4);
    CLEAR_WINDOW(0);
    SET_DRAW_COLOUR(15);
    const RECT outer = GET_WINDOW_OUTER_RECT(state::INFO_WINDOW);
    // The border box is the outer rectangle less 35 by 57 pixels. Each of the three outlines is
    // inset 2.2 pixels further: d runs 0, 2.2 and 4.4, so the third outline spans 5.4 to W - 4.4.
    const double W = (outer.right - outer.left) - 35;
    const double H = (outer.bottom - outer.top) - 57;
    double d = 0.0;
    for (int k = 0; k < 3; ++k) {
        DRAW_RECT(SHAPE_OUTLINE, d + 1, d + 1, W - d, H - d);
        d += 2.2;
    }
    LOAD_FONT_LIST();
    for (const Line& line : kCredits) {
        MOVE_PEN(line.x, line.y);
        CHOOSE_FONT(line.font);
        SET_DRAW_COLOUR(line.colour);
        DRAW_TEXT(line.text);
    }
    MOVE_PEN(60, 170);
    CHOOSE_FONT("t'Arial Greek'h16w7b");
    SET_DRAW_COLOUR(15);
    // DATAFF and GET_HELP read this flag; while it is true, choosing them on the start screen goes
    // to USEREXIT. It must be set before the read blocks and cleared only after the read returns.
    state::WAIT_ENTER = true;
    DRAW_TEXT("(Προσοχή! Τώρα πάτησε το ENTER για τη σωστή λειτουργία του προγράμματος)");
    AWAIT_ENTER_LINE(state::INFO_WINDOW);
    state::WAIT_ENTER = false;
    CLEAR_WINDOW(0);

    set_file_open_false();
    // The data file is later opened on this unit by DATAFILEOPEN_NEW.
    state::DATA_UNIT = 8;
    LOAD_FONT_LIST();
    CHOOSE_FONT("t'Arial Greek'h20w10b");
    SET_DRAW_COLOUR(15);
    for (const auto& line : kInstructions) {
        MOVE_PEN(line.x, line.y);
        DRAW_TEXT(line.text);
    }
    TRY_TODELETE();
    PAUSE_MS(4800);
    CLEAR_WINDOW(0);
    // Never returns; from here on the menu routines on the GUI thread do the work.
    platform::idle_forever();
}

void TRY_TODELETE() {
    // The names fort.1 to fort.200 go through fit and trim_right before the existence check, so no
    // trailing blanks reach FILE_EXISTS.
    for (int i = 1; i <= 200; ++i) {
        const std::string name = core::fit("fort." + std::to_string(i), 8);
        const std::string file(core::trim_right(name));
        if (!core::FILE_EXISTS(file)) continue;
        // The open and the close carry a status, so an entry that cannot be opened or deleted is
        // skipped instead of ending the program.
        int iostat = 0;
        // Each file is opened on unit i + 50, so units 51 to 250 are used. The close with "delete"
        // is what removes it, and only after the open succeeded.
        core::UNIT_OPEN(i + 50, file, "unknown", "", "", 0, &iostat);
        if (iostat != 0) continue;
        core::UNIT_CLOSE(i + 50, "delete", &iostat);
    }
}

void DODIALOG1() {
    win::DIALOG dialog;
    // When the dialog cannot be loaded, only the notice is shown and nothing is released.
    if (!win::DIALOG_LOAD(dialog, 107)) {
        display::show_dialog_missing();
        return;
    }
    win::DIALOG_RUN_MODAL(dialog);
    win::DIALOG_RELEASE(dialog);
}

}  // namespace shell

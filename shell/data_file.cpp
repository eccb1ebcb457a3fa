#include "shell/data_file.h"

#include <cstdint>
#include <string_view>

#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"

namespace shell {
namespace {

// The dialog's filters, the first selected when it opens.
const win::FILE_FILTER kFilters[] = {
    {"Data Files(*.d)", "*.d"},
    {"Data Files(*.dat)", "*.dat"},
    {"Text Files(*.txt)", "*.txt"},
    {"Source Files(*.cpp;*.h)", "*.cpp;*.h"},
    {"All Files(*.*)", "*.*"},
};

// The boxes of the choice keep their own text and caption buffers.
class Boxes {
public:
    void show(std::string_view text, std::string_view caption, int32_t style) {
        text_ = core::set_c_text(text, kLength);
        caption_ = core::set_c_text(caption, kLength);
        win::SHOW_MESSAGE(text_, caption_, style);
    }

private:
    static constexpr int kLength = 512;
    std::string text_ = core::set_c_text("", kLength);
    std::string caption_ = core::set_c_text("", kLength);
};

// The dialog, shown with the previous choice in its name field. True when it ended with a name,
// which is then the new content of DIALOG_FILE_BUFFER and DATA_FILE_NAME. A name longer than the
// field holds fails the dialog, as a cancel does.
bool choose(int32_t& flags, int32_t& filter) {
    std::string name = DIALOG_FILE_BUFFER;
    if (win::CHOOSE_FILE_TO_OPEN("Select and open the datafile", kFilters, "txt", flags, name, &filter) == 0) return false;
    name = std::string(core::c_text(name));
    if (core::char_count(name) > DIALOG_FILE_CHARS) return false;
    DIALOG_FILE_BUFFER = name;
    DATA_FILE_NAME = name;
    return true;
}

void draw_at(int32_t x, int32_t y, std::string_view text) {
    win::MOVE_PEN(x, y);
    win::DRAW_TEXT(text);
}

}  // namespace

void reset_for_next_file() {
    state::FILE_OPEN = false;
    state::DATA_READ = false;
    state::RATES_READY = true;
    state::GIVEN_AS_RATES = true;
    state::Q_CHART_REQ = false;
    state::OPT_SOLVED = false;
    state::INITIAL_DATA_SHOWN = false;
}

void DATAFILEOPEN_NEW() {
    Boxes boxes;
    int32_t flags = 0, filter = 1;
    for (int attempts = 1;;) {
        if (!choose(flags, filter)) {
            boxes.show(" Δεν επιλέχτηκε κάποιο αρχείο ! ", " Αποτέλεσμα επιλογής αρχείου ", win::MSG_INFO);
            state::FILE_OPEN = false;
            return;
        }
        if (flags & win::OFN_READONLY)
            boxes.show(" Το αρχείο είναι μόνο για ανάγνωση! ", " Μορφή πρόσβασης ", win::MSG_INFO);
        if (core::FILE_EXISTS(DATA_FILE_NAME)) break;
        boxes.show(" Δεν μπορεί να εντοπιστεί το αρχείο που επέλεξες.  ", " Δεν υπάρχει το αρχείο ", win::MSG_WARNING);
        if (++attempts > 3) {
            state::FILE_OPEN = false;
            return;
        }
    }
    int status = 0;
    core::UNIT_OPEN(state::DATA_UNIT, DIALOG_FILE_BUFFER, "unknown", "", "", 0, &status);
    if (status != 0) {
        boxes.show(" Δεν μπορεί να ανοίξει το αρχείο που επέλεξες. ", " Λάθος στο άνοιγμα του αρχείου ", win::MSG_WARNING);
        state::FILE_OPEN = false;
        return;
    }
    // A new file starts the model afresh: it is read from its first line, as a file of its own.
    reset_for_next_file();
    state::FILE_OPEN = true;
    boxes.show(DIALOG_FILE_BUFFER, " Pathname του αρχείου που άνοιξε ", win::MSG_INFO);
    core::UNIT_REWIND(state::DATA_UNIT);
}

void DATAF_NEW() {
    state::INFO_UNIT = state::INFO_WINDOW;
    DATAFILEOPEN_NEW();
    win::ACTIVATE_WINDOW_UNIT(state::INFO_UNIT);
    win::CHOOSE_FONT("t'Arial Greek'h21w9i");
    if (state::FILE_OPEN) {
        draw_at(7, 40, "Τα δεδομένα σου θα διαβαστούν από το αρχείο");
        draw_at(7, 65, DATA_FILE_NAME);
        win::PAUSE_MS(2900);
        win::CLEAR_WINDOW(0);
        return;
    }
    win::CLEAR_WINDOW(0);
    draw_at(7, 30, "Δεν είναι δυνατή η πρόσβαση σε αρχείο δεδομένων.");
    draw_at(10, 60, DATA_FILE_NAME);
    draw_at(10, 90, "  Κλείσε το παράθυρο με το γνωστό τρόπο,");
    draw_at(18, 120, "ή προσπάθησε ξανά για το άνοιγμα αρχείου.");
    win::PAUSE_MS(4500);
    win::CLEAR_WINDOW(0);
}

}  // namespace shell

/*
 * Builds the frame's menu bar from the kMenuBar table and holds the routines that its file and
 * help items run. INITIALSETTINGS walks the table in order and numbers each menu by its title. add
 * binds each item either to a built-in command or to a routine; a routine is wrapped by
 * one_at_a_time unless it is marked to run beside others. The file routines keep the check marks
 * of the open and close items in step with state::FILE_OPEN. The file-open and help routines go to
 * the confirmed exit when chosen while the start screen still waits for Enter.
 */
#include "shell/menu_bar.h"

#include <string>

#include "display/chart_requests.h"
#include "display/notices.h"
#include "display/stage_chart.h"
#include "model/forecast.h"
#include "model/i_minus_a.h"
#include "model/initial_data.h"
#include "model/optimal_control.h"
#include "model/q_forecast.h"
#include "model/reader.h"
#include "platform/core/units.h"
#include "platform/core/window_ops.h"
#include "platform/system_services.h"
#include "shell/data_file.h"
#include "shell/main_program.h"
#include "shell/routine_guard.h"
#include "state/flags.h"

namespace shell {
namespace {

using Routine = void (*)(int32_t CHECKED);

// What a menu entry does: a program routine, run one at a time or (for the routines that only arm
// a chart request or start another program) also while another one runs; a built-in command; or
// nothing (titles, separators).
struct Action {
    Routine routine = nullptr;
    bool one_at_a_time = true;
    int32_t command = win::CMD_NONE;
};
// routine() serialises the call, beside_others() lets it run while another routine runs, and
// command() carries no routine, so add() passes the command instead.
constexpr Action routine(Routine r) { return {r, true, win::CMD_NONE}; }
constexpr Action beside_others(Routine r) { return {r, false, win::CMD_NONE}; }
constexpr Action command(int32_t c) { return {nullptr, false, c}; }

struct Entry {
    bool title = false;
    const char* text;
    Action action;
    int32_t flags = win::MENU_ENABLED;
};
// Titles and separators are added with CMD_NONE as their command.
constexpr Entry title(const char* text) { return {true, text, command(win::CMD_NONE)}; }
constexpr Entry item(const char* text, Action action, int32_t flags = win::MENU_ENABLED) {
    return {false, text, action, flags};
}
// A separator is told apart by the MENU_SEPARATOR flag; its text "sep" goes to ADD_MENU_ITEM as
// well.
constexpr Entry separator() { return {false, "sep", command(win::CMD_NONE), win::MENU_SEPARATOR}; }

// The menu bar, in order; each title stands before its items.
constexpr Entry kMenuBar[] = {
    title("&Αρχείο"),
    item("Α&νοιγμα αρχείου δεδομένων", routine(DATAFF), win::MENU_ENABLED | win::MENU_CHECKED),
    separator(),
    item("&Κλείσιμο του αρχείου", routine(CLOSEFILECALL)),
    separator(),
    item("&Δημιουργία αρχείου (NotePad)", beside_others(NOTEPADCALL)),
    separator(),
    item("&Eξοδος", command(win::CMD_EXIT)),

    title("&Eπεξεργασία"),
    item("Ε&πιλογή κειμένου", command(win::CMD_SELECT_TEXT)),
    item("Επ&ιλογή τμήματος παραθύρου", command(win::CMD_SELECT_GRAPHICS)),
    item("Επι&λογή όλου του παραθύρου", command(win::CMD_SELECT_ALL)),
    item("&Αντιγραφή (Copy)", command(win::CMD_COPY)),
    item("Επι&κόλληση (Paste)", command(win::CMD_PASTE)),

    title("&Αρχικές διαδικασίες"),
    item("&Ανάγνωση δεδομένων", routine(model::READ_DATA)),
    separator(),
    item("Ε&μφάνιση αρχικών στοιχείων", routine(model::SHOWDATA)),
    separator(),
    item("Ε&μφάνιση της μήτρας [Ι-Α]", routine(model::SHOWI_A)),

    title("Ει&δικές διεργασίες"),
    item("&Γράφημα δυναμικού", beside_others(display::PLOTSTOCK)),
    item("&Γράφημα εκροών", beside_others(display::PLOTWASTE)),
    item("&Συνήθεις προβλέψεις", routine(model::COMPUTE_PROJECTIONS_T)),
    separator(),
    item("&Γράφημα δυναμικού", beside_others(display::PLOTSTOCK_Q)),
    item("&Προβλέψεις με τη μήτρα Q", routine(model::COMPUTE_PROJECTIONS_Q)),
    separator(),
    item("Ε&φαρμογή αρίστου ελέγχου", routine(model::OPTIMAL_CONTROL)),
    item("Γρά&φημα για κάθε στάδιο", routine(display::GET_ESTIM_NAMES_FORPLOT)),

    title("Εμ&φάνιση"),
    item("&Χωρίς ταινίες (λωρίδες)", command(win::CMD_SIZE_TO_FIT)),
    separator(),
    item("&Κάλυψη όλης της οθόνης", command(win::CMD_FULL_SCREEN)),

    title("&Βοηθητικές πληροφορίες"),
    item("&Οδηγίες χρήσης", beside_others(GET_HELP)),
};

// A null routine selects the command form; this covers titles, separators and built-in commands
// alike.
bool add(int32_t menu, const Entry& e) {
    const Action& a = e.action;
    if (!a.routine) return win::ADD_MENU_ITEM(menu, e.flags, e.text, a.command);
    win::MenuRoutine bound = a.routine;
    return win::ADD_MENU_ITEM(menu, e.flags, e.text, a.one_at_a_time ? one_at_a_time(bound) : bound);
}

// The check marks of "Α&νοιγμα αρχείου δεδομένων" (1.1) and "&Κλείσιμο του αρχείου" (1.3).
void mark_file_open(bool open) {
    // Items are addressed as menu 1, positions 1 and 3, where position 2 is the separator. Moving
    // an entry of the first menu in kMenuBar shifts these positions. With open true, the open item
    // loses its mark and the close item gets one.
    win::SET_MENU_ITEM_STATE(1, 1, open ? win::MENU_UNCHECKED : win::MENU_CHECKED);
    win::SET_MENU_ITEM_STATE(1, 3, open ? win::MENU_CHECKED : win::MENU_UNCHECKED);
}

// Starts the help page, with a wait notice before it in the focus window, or in the information
// window when no window has the focus. The notice clears that window before and after it. While
// another routine still runs, that window shows a table page or a chart waiting for its click, so
// the notice is left out.
void start_help_page() {
    // The notice is drawn only when no other routine runs, so a waiting table page or chart is not
    // cleared.
    const bool notice = !routine_running();
    int32_t target = state::INFO_WINDOW;
    if (notice) {
        // When no unit window is the active subwindow, the call returns -1 and leaves target at
        // INFO_WINDOW.
        win::GET_FOCUS_WINDOW_UNIT(target);
        win::ACTIVATE_WINDOW_UNIT(target);
        win::CLEAR_WINDOW(0);
        win::MOVE_PEN(30, 60);
        win::DRAW_TEXT("....Περίμενε.....");
        // The short pause lets the notice show before the help program starts.
        win::PAUSE_MS(95);
    }
    win::START_PROGRAM("Explorer.exe HelpText.htm", [] {
        display::show_box(" Η σελίδα των βοηθητικών πληροφοριών HelpText.htm δεν ήταν δυνατό να ανοίξει. ",
                          " Οδηγίες χρήσης ", win::MSG_WARNING);
    });
    if (notice) win::CLEAR_WINDOW(0);
}

}  // namespace

bool INITIALSETTINGS() {
    // The counter is 0 until the first title, which makes it 1, so the items that follow go to
    // menu 1.
    int32_t menus = 0;
    bool added = false;
    for (const Entry& e : kMenuBar) {
        if (e.title) ++menus;
        // Only the result of the last entry is kept, so the return value reports the final add
        // alone.
        added = add(menus, e);
    }
    return added;
}

void DATAFF(int32_t) {
    // Chosen while the start screen still waits for Enter: a box is shown and then the confirmed
    // exit follows.
    if (state::WAIT_ENTER) {
        display::show_box(" Πάτησε Cancel, στο πλαίσιο αναζήτησης αρχείου δεδομένων. ",
                          " Αφού δεν πάτησες το Enter, το πρόγραμμα θα κλείσει.", win::MSG_INFO);
        USEREXIT();
    }
    DATAF_NEW();
    // The marks change only on success; a failed or cancelled choice leaves them as they were.
    if (state::FILE_OPEN) mark_file_open(true);
}

void CLOSEFILECALL(int32_t CHECKED) {
    // With CHECKED nonzero, the open item gets its mark back and the close item loses it; with 0,
    // it is the reverse.
    mark_file_open(!CHECKED);
    reset_for_next_file();
    // The flags are reset before the unit is closed, so the next read starts from a fresh file.
    core::UNIT_CLOSE(state::DATA_UNIT);
}

void NOTEPADCALL(int32_t) {
    win::START_PROGRAM("NotePad.exe", [] {
        display::show_box(" Δεν ήταν δυνατό να ξεκινήσει κάποιο πρόγραμμα επεξεργασίας κειμένου. ",
                          " Δημιουργία αρχείου ", win::MSG_WARNING);
    });
}

void GET_HELP(int32_t) {
    if (state::WAIT_ENTER) {
        display::show_box(".....κλείσε και το παράθυρο για βοηθητικές πληροφορίες αν εμφανιστεί...",
                          "    Δεν πάτησες το Enter και το πρόγραμμα θα κλείσει... ", win::MSG_WARNING);
        USEREXIT();
    }
    // The page is looked for in the resources folder first, then in the current directory. A
    // missing page only adds an advice box; the help page is started either way.
    const std::string installed = platform::resources_folder();
    const bool found = (!installed.empty() && core::FILE_EXISTS(installed + "HelpText.htm")) ||
                       core::FILE_EXISTS("HelpText.htm");
    if (!found) {
        display::show_box(" Καλύτερα να εμφανίσεις τις βοηθητικές πληροφορίες, πρίν ανοίξεις αρχείο δεδομένων.",
                          "  Προτιμότερο είναι να κλείσεις το πρόγραμμα και να ξεκινήσεις από την αρχή. ",
                          win::MSG_INFO);
    }
    start_help_page();
}

// Checks only the current directory, and when the page is missing returns without starting it.
void GET_HELP_OLD(int32_t) {
    if (!core::FILE_EXISTS("HelpText.htm")) {
        display::show_box("Εμφάνισε τις βοηθητικές πληροφορίες, αφού ανοίξεις αρχείο δεδομένων",
                          "Κλείσε το πρόγραμμα και ξεκίνησε από την αρχή για βοηθητικές πληροφορίες....",
                          win::MSG_INFO);
        return;
    }
    start_help_page();
}

}  // namespace shell

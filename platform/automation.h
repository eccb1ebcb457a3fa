#pragma once
// The automation hook: drives the real program in-process for the tests. Qt-free interface.
//
// Test mode (automation::start) runs the layer as the program does, on the calling thread as the GUI
// thread, usually under QT_QPA_PLATFORM=offscreen, with these differences:
//   - every routine that would block for the user takes its answer from a queue instead: message
//     boxes, the file dialog, mouse waits, Enter waits, user actions performed during a wait;
//     with nothing queued a box answers OK (the Yes/No box of STOP_PROGRAM answers No), the file
//     dialog is cancelled, a mouse wait gets a left-button press with key state 1 at (0, 0) when its
//     mask allows it, an Enter wait gets an empty line (set_auto_answers(false) makes an unanswered
//     wait end the program instead, as a starved event, so a test can never hang);
//   - PAUSE_MS returns at once and records the pause (set_real_pauses makes it hold);
//   - START_PROGRAM records the command line and starts nothing (set_real_program_starts makes it
//     start the program);
//   - CMD_EXIT closes every unit and window as the program does and records an Exit event, but the
//     process goes on; a wait that is pending when the program ends throws ProgramEnded, which the
//     layer's menu dispatch catches; later menu commands are ignored;
//   - STOP_PROGRAM records a Stop event (and its box, by exit mode) and throws ProgramStopped to
//     unwind the routine that called it; the menu dispatch catches it, a test that calls a routine
//     directly can expect it.
//   - each wait that would block first performs the next queued user action (one per wait), then,
//     unless the action's real input (send_mouse, send_keys) answered it, takes the next queued
//     answer: mouse answers whose event the wait's mask does not request are skipped (as the real
//     wait ignores such events); with no mouse answer queued the automatic answer is a left press
//     with key state 1 when the mask allows it, else the first requested event (a right press with
//     key state 2, ...). A queued Enter line is typed into the window (shown there) before it ends
//     the wait. A queued file choice is made absolute, like the dialog's, and its folder becomes
//     the current directory. The STOP_PROGRAM box answers 6 (Yes) or 7 (No).
//   - the main program's waits are answered on the GUI thread too, when run_until() or
//     process_events() runs the calls it makes.
// Every call here is made on the GUI (test) thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/window_ops.h"

namespace automation {

struct Options {
    // Fills the menu bar, as INITIALSETTINGS does; may be empty (a bar without menus).
    std::function<bool()> initial_settings;
    // Runs on the main-program thread, as DROVENA does; may be empty (no main program).
    std::function<void()> main_program;
    // The frame never goes on the screen: windows open, are drawn, recorded and waited on as
    // usual, but nothing is painted (shown_pixel gives -1). For the fuzz targets, which look at what
    // the program does and not at the screen.
    bool frame_off_screen = false;
    // The transcript (texts, shapes, boxes, windows and their pictures, events) is kept. The fuzz
    // targets, which read none of it, leave it off: the layer then records as the program does.
    bool transcript = true;
};

// Creates the application, the frame and its menu bar, shows the frame, starts the main program.
// Call once per test process, before anything else of the layer.
void start(const Options& options);

// Processes events until `done` returns true or `timeout_ms` pass; returns done().
bool run_until(const std::function<bool()>& done, int timeout_ms = 10000);
// Processes the events that are pending now (and the queued built-in commands).
void process_events();

struct ProgramEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ProgramStopped : ProgramEnded {
    using ProgramEnded::ProgramEnded;
};

// ---- Queued answers ---------------------------------------------------------------------------

void set_auto_answers(bool on);  // default on
void queue_box_answer(int32_t result);
void queue_file_choice(const std::string& path, bool read_only = false);
void queue_file_cancel();
void queue_mouse(int32_t event, int32_t key_state, int32_t x = 0, int32_t y = 0);
void queue_enter(const std::string& line = "");
// An action of the user, performed on the GUI thread inside the next wait that would block (mouse,
// Enter, box, file dialog), before that wait takes its own answer. Typically choose_menu().
void queue_user_action(std::function<void()> action);
// Clears all queues and the transcript (windows stay open).
void reset();

// ---- The menu bar -------------------------------------------------------------------------------

struct MenuEntry {
    std::string text;  // as given, '&' included; "sep" for separators
    int32_t id = 0;    // command identifier (built-in commands keep theirs)
    bool separator = false, checked = false, grayed = false, disabled = false;
    bool routine = false;  // bound to a program routine (else a built-in command)
    int32_t command = 0;   // the built-in command when not a routine
};
struct MenuTitle {
    std::string text;
    int32_t id = 0;
    std::vector<MenuEntry> items;
};
std::vector<MenuTitle> menu_bar();
// Chooses item `item` (from 1, separators counted) of menu `menu` as the user would: the command is
// dispatched by the rules of the layer (ignored while no child window exists, while paused, for
// CMD_NONE and after the program has ended) and runs now, on this thread. True when delivered.
bool choose_menu(int32_t menu, int32_t item);

// ---- The frame ------------------------------------------------------------------------------------

std::string frame_caption();
win::XY frame_interior_size();  // width, height of the interior below the menu bar
win::XY frame_position();
bool status_bar_visible();
int32_t exit_mode();
bool program_ended();  // CMD_EXIT ran, or STOP_PROGRAM was called

// ---- The transcript ---------------------------------------------------------------------------------

struct DrawnText {
    int32_t x = 0, y = 0;  // pen position in surface pixels at the call (top-left of the text box)
    std::string text;
    std::string font;     // the FONT_SPEC that selected the font, as given
    std::string family;   // the installed family drawn with
    int32_t rgb = 0;      // drawing colour as RGB
    int32_t angle = 0;    // tenths of a degree
    int32_t generation = 0;  // number of whole-surface clears before it was drawn
};
struct DrawnShape {
    enum class Kind { Rect, Ellipse, Polygon, Line } kind = Kind::Rect;
    int32_t control = 0;                    // 2 outline, 3 fill (lines: 0)
    std::vector<win::XY> points;            // surface pixels (rect/ellipse: two corners)
    int32_t rgb = 0;
    int32_t generation = 0;
};
struct WindowRecord {
    int32_t unit = 0;
    std::string title;
    bool open = true;
    int32_t clears = 0;  // whole-surface clears so far
    int32_t background_rgb = 0;
    win::WINDOW_LAYOUT layout;  // as the window has it now (or had it when closed)
    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;
    std::vector<std::string> console_lines;  // records written to units 0, 5, 6 / typed lines
};
struct BoxRecord {
    std::string text, caption;  // up to the first NUL
    int32_t style = 0;
    int32_t result = 0;
};

struct Event {
    enum class Kind {
        Box,            // detail = caption, value = style
        Pause,          // value = ms
        WindowOpened,   // unit, detail = title
        WindowClosed,   // unit
        Cleared,        // unit, value = area
        Text,           // unit, detail = text
        MouseWait,      // unit, value = event returned
        EnterWait,      // unit, detail = line
        FileDialog,     // detail = path chosen or "" when cancelled
        ProgramStarted, // detail = the command line as given
        MenuCommand,    // value = identifier, detail = item text
        MenuIgnored,    // value = identifier
        Exit,
        Stop,           // value = exit mode
        Starved,        // a wait with nothing to answer it (auto answers off)
        Dialog,         // a dialog shown: value = template id, detail = caption
        Beep,           // value = hertz, detail = milliseconds
    } kind;
    int32_t unit = 0;
    int32_t value = 0;
    std::string detail;
    bool gui_thread = true;  // the call was made on the GUI thread
};

struct FileDialogRecord {
    std::string title;
    std::vector<win::FILE_FILTER> filters;
    std::string default_extension;
    std::string name;        // the name field as the dialog opened
    int32_t filter_index = 1;  // the filter selected as it opened
    bool read_only = false;  // the read-only tick as it opened
};

std::vector<Event> events();
std::vector<BoxRecord> boxes();
std::vector<int32_t> pauses();
std::vector<std::string> started_programs();  // command lines as given to START_PROGRAM
std::vector<FileDialogRecord> file_dialogs();  // every open-file dialog shown, in order
// Every window opened since start (or reset), in order of opening; closed ones keep what they showed.
std::vector<WindowRecord> windows();
// The most recent window of that unit, if any.
std::optional<WindowRecord> window(int32_t unit);
// Saves the unit's drawing surface as PNG (the most recent window of the unit, also when closed).
bool save_png(int32_t unit, const std::string& path);
// Reads one pixel of the unit's drawing surface as RGB (red + 256 * green + 65536 * blue).
int32_t pixel(int32_t unit, int32_t x, int32_t y);

// Makes `folder` (ending in '/'; empty for none) stand for the folder where the program's resources
// are installed (platform::resources_folder). Not cleared by reset().
void set_resources_folder(const std::string& folder);

// Makes CURRENT_DATE_LONG give this day (year, month, day) instead of today, so that a page that
// shows the date looks the same on any day; set_current_date(0, 0, 0) gives today again. Not
// cleared by reset().
void set_current_date(int year, int month, int day);

// Declares a typeface unable to rotate (as a raster font): SET_TEXT_ANGLE then keeps the angle and
// sets a non-zero graphics status.
void set_font_unrotatable(const std::string& face);

// ---- The user's hand and eye ------------------------------------------------------------------------
// These go through the windows' real input handling (the path the user's mouse and keyboard take);
// used inside a queued user action they answer the wait that is pending.

// A mouse event (one MOUSE_* bit) with key-state bits (KEY_*) at a surface pixel of the unit's window.
void send_mouse(int32_t unit, int32_t event, int32_t key_state, int32_t x = 0, int32_t y = 0);
// Keys typed in the unit's window: printable characters, '\n' or '\r' for Enter, '\b' for
// Backspace, '\x03' for Ctrl+C.
void send_keys(int32_t unit, const std::string& text);
// Called inside every PAUSE_MS (after the windows have been repainted), with the milliseconds;
// in a real pause (set_real_pauses) on the GUI thread, once its time has run and before what
// waited for it is handled. An empty function removes the observer. Cleared by reset().
void on_pause(std::function<void(int32_t ms)> observer);
// Whether the unit's window shows its horizontal and its vertical scroll bar.
std::pair<bool, bool> scroll_bars(int32_t unit);
// One pixel of the unit's window as it was last painted on the screen (surface pixels, RGB), -1 when
// the window has not been painted or the pixel lies outside.
int32_t shown_pixel(int32_t unit, int32_t x, int32_t y);

// ---- Dialogs ---------------------------------------------------------------------------------------
// A dialog that DIALOG_RUN_MODAL shows is recorded, then driven by the next queued list of steps
// (one list per dialog shown, in order). The steps go through the dialog's real widgets: a list
// item is clicked with the mouse, keys are typed into the control that has the focus, a button is
// clicked. When the steps are done and the dialog still runs, it is closed from its title bar (as
// the user would, result 0); with auto answers off it ends the program instead, as a starved wait.
// Steps that cannot be carried out (no such control or item, steps left after the dialog closed)
// are a fault of the test: std::logic_error.

enum class DialogKey { Up, Down, Home, End, Enter, Escape };
struct DialogStep {
    enum class Kind { Choose, Type, Key, Press, Close } kind = Kind::Close;
    int32_t control = 0;
    std::string text;  // Choose: the item; Type: the characters
    DialogKey key = DialogKey::Enter;
};
// Clicks the first item (in the order shown) whose text, trailing blanks aside, is `item`.
DialogStep choose_item(int32_t list, const std::string& item);
// Types the characters into the control, one key each ('\b' Backspace, '\n' Enter).
DialogStep type_text(int32_t control, const std::string& text);
// Gives the control the focus and presses the key there.
DialogStep press_key(int32_t control, DialogKey key);
DialogStep press_button(int32_t button);
DialogStep close_dialog();  // the title bar's close button
void queue_dialog(std::vector<DialogStep> steps);

struct DialogControlRecord {
    int32_t id = -1;      // -1: none
    std::string kind;     // push-button, list-box, edit-box, static-text, group-box
    std::vector<std::string> styles;
    int32_t x = 0, y = 0, width = 0, height = 0;  // dialog units, from the template
    int32_t pixel_x = 0, pixel_y = 0, pixel_width = 0, pixel_height = 0;  // the widget as placed
    std::string text;                // as shown (an edit box: its text)
    std::vector<std::string> items;  // a list box: its items in the order shown
};
struct DialogRecord {
    int32_t id = 0;  // the template
    std::string caption;
    std::vector<std::string> styles;
    int32_t width = 0, height = 0;              // dialog units
    int32_t pixel_width = 0, pixel_height = 0;  // the client area as shown
    int32_t font_points = 0;
    std::string font_face;    // as the template names it
    std::string font_family;  // the installed family that stands in for it
    int32_t base_x = 0, base_y = 0;  // pixels per 4 horizontal and per 8 vertical dialog units
    std::vector<DialogControlRecord> controls;  // in template order, as the dialog opened
    int32_t result = 0;  // what DIALOG_RUN_MODAL returned
    bool open = true;
};
// Every dialog shown since start (or reset), in order.
std::vector<DialogRecord> dialogs();
// Saves the picture of dialog `index` (in dialogs()) as it opened, as PNG.
bool save_dialog_png(std::size_t index, const std::string& path);
// Makes `text` stand for dialog template `id` (nullopt: the template is missing). Not cleared by
// reset().
void set_dialog_template(int32_t id, std::optional<std::string> text);

// True once the main program has reached its idle state (platform::idle_forever) or returned.
bool main_program_idle();

// ---- The real thing, where a test needs it (not cleared by reset()) -------------------------------

// PAUSE_MS holds the calling thread for its time, as in the program (recorded as well).
void set_real_pauses(bool on);
// START_PROGRAM starts the program as the program does (recorded as well) and reports a failed
// start through its failure routine.
void set_real_program_starts(bool on);
// The programs started that have not ended yet.
int32_t programs_running();

}  // namespace automation

#pragma once
// The operations of the window layer, as the rest of the program calls them. This header is Qt-free;
// the operations are implemented by the `platform` library on Qt 6 Widgets.
//
// Threads: the GUI thread runs the message loop and every menu routine; the main-program thread
// (DROVENA) calls the layer during start-up. Calls made on the main-program thread are carried out
// on the GUI thread and return when done. Each thread has its own active window. Drawing state
// (colours, pen, font, text angle, viewport, window coordinates, masks) belongs to the window.
//
// Texts are UTF-8. Text arguments that come from fixed-length buffers may carry a NUL: the layer
// uses the part before the first NUL where an operation takes a NUL-terminated text (captions,
// titles, message boxes); DRAW_TEXT draws the whole text, trailing blanks included.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/fixed_text.h"

namespace win {

// ---- Frame and child windows ---------------------------------------------------------------

constexpr int32_t FRAME_TARGET = INT32_MIN;  // 0x80000000: the frame itself, for the placement

struct WINDOW_LAYOUT {
    int16_t width = -1;      // drawing-surface width in pixels
    int16_t height = -1;     // drawing-surface height in pixels
    int16_t columns = -1;    // text columns
    int16_t rows = -1;       // text rows
    int16_t colours = -1;    // number of colours
    int32_t font_size = -1;  // -1 default, else width * 65536 + height
    std::string title;       // empty keeps the title
};

struct WINDOW_PLACEMENT {
    int16_t kind = 4;  // 1 minimise, 2 maximise, 3 restore, 4 position and size
    int16_t x = 0;
    int16_t y = 0;
    int16_t height = 0;
    int16_t width = 0;
};

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Opens a child window of the frame bound to `unit`, titled; it becomes the front window and the
// calling thread's active window; the user cannot close it; background colour 0, drawing colour 15.
// The first window opened becomes the default window (console units 0, 5, 6 write there).
// Returns 0, or a positive status when the unit is connected to a file.
int32_t OPEN_WINDOW_UNIT(int32_t unit, std::string_view title);
// Destroys the unit's window; if it was a thread's active window the default window becomes active.
void CLOSE_WINDOW_UNIT(int32_t unit, std::string_view status = "");
// Makes the unit's window the calling thread's target for drawing, without changing focus or
// stacking order. 1 done, 0 when the unit is no window.
int32_t ACTIVATE_WINDOW_UNIT(int32_t unit);
int32_t GET_ACTIVE_WINDOW_UNIT();
// 0 and the unit of the child window that has the focus; -1 when none (unit left unchanged).
int32_t GET_FOCUS_WINDOW_UNIT(int32_t& unit);
// Applies the layout to the active window. If any of the five 16-bit fields is 0 or below -1, or the
// font size is 0 or below -2, nothing is applied, those fields are rewritten to -1 and the result is
// false.
bool SET_WINDOW_LAYOUT(WINDOW_LAYOUT& layout);
bool GET_WINDOW_LAYOUT(WINDOW_LAYOUT& layout);
// Kind 4 on FRAME_TARGET: position in pixels, height and width of the interior below the menu bar.
// On a unit window: in character cells. 0, or -1 when the unit is no open window.
int32_t SET_WINDOW_PLACEMENT(int32_t unit, const WINDOW_PLACEMENT& placement);
RECT GET_WINDOW_OUTER_RECT(int32_t unit);
void SET_FRAME_CAPTION(std::string_view caption);
// 1 ask (default), 2 close the windows, 3 keep all windows open; -1 (and nothing changed) otherwise.
int32_t SET_EXIT_MODE(int32_t mode);

// ---- Colours and clearing (active window) ---------------------------------------------------

// The 16 palette colours as RGB values (red + 256 * green + 65536 * blue).
extern const std::array<int32_t, 16> DEFAULT_PALETTE;

// Returns the previous index (-2 when it was set as RGB). Indices are clamped to 0..15.
int32_t SET_DRAW_COLOUR(int32_t index);
// Returns the previous colour as RGB.
int32_t SET_DRAW_COLOUR_RGB(int32_t rgb);
int32_t SET_BACKGROUND_COLOUR(int32_t index);
// area 0: the whole surface; 1: the viewport. Also returns the console text position to the top.
void CLEAR_WINDOW(int32_t area);

// ---- Pen, text and fonts (active window) -----------------------------------------------------

struct XY {
    int32_t x = 0, y = 0;
};
XY MOVE_PEN(int32_t x, int32_t y);  // returns the previous position
XY GET_PEN();
int32_t LOAD_FONT_LIST();                   // number of fonts, 0 on failure
int32_t CHOOSE_FONT(std::string_view spec);  // font number from 1, or -1 (previous font kept)
void DRAW_TEXT(std::string_view text);
int32_t MEASURE_TEXT(std::string_view text);  // pixels; 0 for empty; -1 without a font

struct FONT_METRICS {
    int32_t type = 0;          // 0 raster
    int32_t ascent = 0;
    int32_t pixel_width = 0;   // 0 when proportional
    int32_t pixel_height = 0;  // character cell height
    int32_t average_width = 0;
    std::string file_name;  // 81 characters
    std::string face_name;  // 32 characters
    bool italic = false, bold = false, underline = false;
};
int32_t QUERY_FONT_METRICS(FONT_METRICS& metrics);  // 0, or negative without a font
void SET_TEXT_ANGLE(int32_t tenths_of_degree);

// ---- Viewport, window coordinates and shapes -------------------------------------------------

constexpr int32_t SHAPE_OUTLINE = 2;
constexpr int32_t SHAPE_FILL = 3;

struct WXY {
    double x = 0.0, y = 0.0;
};

void DEFINE_VIEWPORT(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Maps the viewport onto a real rectangle: (wx1, wy1) the top-left pixel and (wx2, wy2) the
// bottom-right pixel of the viewport (y growing upward with the flag: (wx1, wy1) bottom-left).
// Window coordinates that are not finite, or whose pixel lies more than 2^24 pixels from the
// viewport's origin, are refused by the operations below: nothing is drawn, the pen stays where it
// was, and GET_GRAPHICS_STATUS gives -1. Within that range the viewport clips.
int32_t MAP_WINDOW_COORDS(bool y_up, double wx1, double wy1, double wx2, double wy2);
int32_t DRAW_RECT(int32_t control, double x1, double y1, double x2, double y2);
int32_t DRAW_RECT_PIXELS(int32_t control, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t DRAW_ELLIPSE(int32_t control, double x1, double y1, double x2, double y2);
int32_t DRAW_POLYGON(int32_t control, std::span<const WXY> points);
WXY MOVE_PEN_WC(double x, double y);
int32_t DRAW_LINE_TO_WC(double x, double y);
void APPLY_FILL_MASK(const std::array<uint8_t, 8>& mask);
void APPLY_LINE_MASK(uint16_t mask);
// Status of the calling thread's last graphics call: 0 ok, 1 nothing drawn, 2 clipped, 3 value
// adjusted, negative an error.
int32_t GET_GRAPHICS_STATUS();

// ---- Input waits -------------------------------------------------------------------------------

// Event mask bits and key-state bits.
constexpr int32_t MOUSE_LEFT_DOWN = 1, MOUSE_LEFT_UP = 2, MOUSE_LEFT_DOUBLE = 4, MOUSE_RIGHT_DOWN = 8,
                  MOUSE_RIGHT_UP = 16, MOUSE_RIGHT_DOUBLE = 32, MOUSE_MOVE = 64;
constexpr int32_t KEY_LEFT = 1, KEY_RIGHT = 2, KEY_SHIFT = 4, KEY_CONTROL = 8, KEY_MIDDLE = 16;

// Blocks until a requested mouse event happens in the calling thread's active window (as it was at
// the call); returns the event and its key state and position. Menu actions can run meanwhile.
int32_t AWAIT_MOUSE_EVENT(int32_t mask, int32_t& key_state, int32_t& x, int32_t& y);
// Blocks until the user ends a line of keyboard input with Enter in that window; the typed line is
// shown in the window and otherwise discarded.
void AWAIT_ENTER_LINE(int32_t unit);
// Suspends the calling thread. On the GUI thread the windows are repainted first, then nothing
// responds until the pause ends: menu commands and input that arrive meanwhile are dropped.
void PAUSE_MS(int32_t ms);

// ---- Menus and built-in commands ------------------------------------------------------------------

constexpr int32_t MENU_GRAYED = 1, MENU_DISABLED = 2, MENU_ENABLED = 4, MENU_SEPARATOR = 8,
                  MENU_CHECKED = 0x10, MENU_UNCHECKED = 0x20;

constexpr int32_t CMD_NONE = 0;
constexpr int32_t CMD_STATUS_BAR = 1;
constexpr int32_t CMD_EXIT = 1000;
constexpr int32_t CMD_SELECT_TEXT = 1001;
constexpr int32_t CMD_SELECT_GRAPHICS = 1002;
constexpr int32_t CMD_SELECT_ALL = 1003;
constexpr int32_t CMD_COPY = 1004;
constexpr int32_t CMD_SIZE_TO_FIT = 1006;
constexpr int32_t CMD_FULL_SCREEN = 1007;
constexpr int32_t CMD_PASTE = 1021;

// A menu routine: called on the GUI thread inside dispatch, one at a time, with CHECKED (1 when its
// item carries a check mark, else 0).
using MenuRoutine = std::function<void(int32_t checked)>;

// Appends an item to top-level menu `menu` (from 1); menu = number of menus + 1 appends a new
// top-level menu titled `text`. Flags MENU_*; '&' marks the mnemonic. The first overload binds a
// program routine, the second a built-in command (CMD_NONE for titles and separators). Entries that
// are not built-in commands get identifiers from 1101 upward in call order. True when added.
bool ADD_MENU_ITEM(int32_t menu, int32_t flags, std::string_view text, MenuRoutine routine);
bool ADD_MENU_ITEM(int32_t menu, int32_t flags, std::string_view text, int32_t command);
// Item from 1 (separators counted; 0 = the menu title). 1 when done.
int32_t SET_MENU_ITEM_STATE(int32_t menu, int32_t item, int32_t flags);
// CMD_STATUS_BAR shows or hides the frame's status bar at once; a built-in command is queued to
// the frame and runs when the message loop next runs.
void RUN_MENU_COMMAND(int32_t command);

// ---- Message boxes --------------------------------------------------------------------------------

constexpr int32_t MSG_PLAIN = 0, MSG_STOP = 0x10, MSG_WARNING = 0x30, MSG_INFO = 0x40;

// A modal box over the frame with an OK button; returns 1 (OK).
int32_t SHOW_MESSAGE(std::string_view text, std::string_view caption, int32_t style);

// ---- Dialogs ---------------------------------------------------------------------------------------
// Modal dialogs made from the dialog templates in resources/dialogs/ (see platform/dialog_template.h
// for their text form). A record is prepared from its template by DIALOG_LOAD, filled with
// DIALOG_SET_INT and DIALOG_SET_TEXT, given routines with DIALOG_ON_EVENT, shown by DIALOG_RUN_MODAL
// and freed by DIALOG_RELEASE. Controls are addressed by their template ids. Every load starts from
// the template: nothing typed or chosen in an earlier showing is kept.

struct DialogState;  // the layer's own
struct DIALOG {
    int32_t template_id = 0;  // the template loaded, 0 when none
    std::shared_ptr<DialogState> state;
};

// DIALOG_SET_INT index: the number of items of a list box.
constexpr int32_t LIST_ITEM_COUNT = -13;
// The event a dialog routine is called for (its CALLBACK_TYPE).
constexpr int32_t DIALOG_CLICKED = 1, DIALOG_SELECTION_CHANGED = 2, DIALOG_TEXT_CHANGED = 3;

// A control's routine: called on the GUI thread while the dialog runs, with the record being run,
// the control id and the event.
using DialogRoutine = std::function<void(DIALOG& DLG, int32_t CONTROL_ID, int32_t CALLBACK_TYPE)>;

// Prepares the record from template `template_id`; false (and the record emptied) when there is no
// such template or it cannot be read; false and nothing changed while the record's dialog runs.
bool DIALOG_LOAD(DIALOG& dlg, int32_t template_id);
// With LIST_ITEM_COUNT: the list box gets `value` items (new ones empty, a selection beyond them
// dropped). False for another index, another kind of control or a negative count.
bool DIALOG_SET_INT(DIALOG& dlg, int32_t control, int32_t value, int32_t index);
// A list box: the text of item `index` (from 1, in the order the items were counted, whatever order
// a sorted list shows them in). Other controls: their text (index 0). False when there is no such
// control or item.
bool DIALOG_SET_TEXT(DIALOG& dlg, int32_t control, std::string_view text, int32_t index = 0);
// The selected item of a list box (blanks when none) or the whole text of another control, cut or
// blank-padded to `length` characters. False (text unchanged) when there is no such control.
bool DIALOG_GET_TEXT(DIALOG& dlg, int32_t control, std::string& text, int32_t length);
template <int L>
bool DIALOG_GET_TEXT(DIALOG& dlg, int32_t control, core::FixedText<L>& text) {
    std::string got;
    if (!DIALOG_GET_TEXT(dlg, control, got, L)) return false;
    text = got;
    return true;
}
// Registers the routine of the control's default event: a push button's click, a list box's
// selection change, an edit box's text change (typed by the user; the layer's own changes call
// nothing). False for a control without such an event.
bool DIALOG_ON_EVENT(DIALOG& dlg, int32_t control, DialogRoutine routine);
// Shows the dialog modally over the frame and returns when it has closed: with the id of the push
// button that closed it (a push button without a routine closes the dialog), the id of the control
// whose routine called DIALOG_CLOSE, or 0 when it was closed from its title bar or with Escape;
// -1 when the record holds no dialog or this dialog runs already. A sorted list box shows its
// items in the order of their Unicode code points.
int32_t DIALOG_RUN_MODAL(DIALOG& dlg);
// From one of its routines: closes the running dialog; DIALOG_RUN_MODAL then returns. Otherwise
// nothing.
void DIALOG_CLOSE(DIALOG& dlg);
// Frees what DIALOG_LOAD prepared (nothing while the dialog runs).
void DIALOG_RELEASE(DIALOG& dlg);

// ---- System services ------------------------------------------------------------------------------

// Starts another program detached, never through a shell. The command lines of the program
// ("NotePad.exe", "Explorer.exe HelpText.htm") are mapped to desktop programs of this system.
void START_PROGRAM(std::string_view command_line);
void SOUND_BEEP(int32_t hertz, int32_t ms);
// Today's date in the user's locale long format, blank-padded to 50 characters.
void CURRENT_DATE_LONG(std::string& text);

struct FILE_FILTER {
    std::string description;  // "Data Files(*.d)"
    std::string patterns;     // "*.d" or "*.c;*.h"
};
constexpr int32_t OFN_READONLY = 0x1;  // the read-only tick, in the flags
// The open-file dialog, titled, with the filters and a default extension. `name_buffer` holds the
// path shown in the name field (the previous choice) and receives the chosen one. `flags` carries
// OFN_READONLY in (the box ticked when the dialog opens) and out (ticked when a name was accepted).
// `filter_index` (from 1; null: the first) is the filter selected when the dialog opens and
// receives the one selected when a name was accepted. It accepts a name that does not exist.
// Returns non-zero when a name was accepted, 0 when cancelled. The chosen file's folder becomes
// the current directory.
int32_t CHOOSE_FILE_TO_OPEN(std::string_view title, std::span<const FILE_FILTER> filters,
                            std::string_view default_extension, int32_t& flags, std::string& name_buffer,
                            int32_t* filter_index = nullptr);

}  // namespace win

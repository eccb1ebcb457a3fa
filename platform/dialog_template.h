#pragma once
// Dialog templates as data: the text form of a dialog kept in resources/dialogs/<id>.dlg, its
// reader, and the dialog units in which it is laid out. Qt-free, so that the reader and the unit
// arithmetic can be tested (and fuzzed) on their own.
//
// The text form, one statement a line; blank lines and lines whose first non-blank character is
// '#' are ignored; words are separated by blanks or tabs:
//   dialog ID                              first statement, once
//   caption "TEXT"                         the title bar (optional, default empty)
//   size WIDTH HEIGHT                      the client area, in dialog units
//   font POINTS "FACE"                     the font everything is laid out and drawn in
//   style WORD...                          modal-frame caption system-menu centred
//   control ID KIND X Y WIDTH HEIGHT "TEXT" [STYLE...]
// A control's ID is 1 to 65535, or '-' for a control the program never addresses. KIND is
// push-button, list-box, edit-box, static-text or group-box; its styles:
//   push-button  default tab-stop
//   list-box     single-selection sorted notify vertical-scroll border no-integral-height tab-stop
//                client-edge static-edge
//   edit-box     border auto-horizontal-scroll tab-stop client-edge
//   static-text  left
//   group-box    (none)
// Texts stand between double quotes, as UTF-8, byte for byte (leading and trailing blanks are
// part of them); inside, \" is a double quotation mark and \\ a backslash. Numbers are decimal,
// positions and sizes 0 to 32767. Controls are listed in tab order.
//
// Dialog units: a horizontal unit is a quarter of the font's average character width, a vertical
// unit an eighth of its character height.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ControlKind { PushButton, ListBox, EditBox, StaticText, GroupBox };

constexpr int32_t NO_CONTROL_ID = -1;  // a control written with '-'

struct DialogControl {
    int32_t id = NO_CONTROL_ID;
    ControlKind kind = ControlKind::StaticText;
    int32_t x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::string text;
    std::vector<std::string> styles;  // as written, in order
    bool has(std::string_view style) const;
};

struct DialogTemplate {
    int32_t id = 0;
    std::string caption;
    int32_t width = 0, height = 0;  // dialog units
    int32_t font_points = 0;
    std::string font_face;
    std::vector<std::string> styles;
    std::vector<DialogControl> controls;  // in tab order
    bool has(std::string_view style) const;
    const DialogControl* control(int32_t id) const;
};

struct TemplateReading {
    std::optional<DialogTemplate> dialog;
    std::string error;  // "line N: what is wrong" when dialog is empty
};

// Reads the text form; any fault (unknown word, missing or extra argument, number out of range,
// text not closed or not UTF-8, repeated id, missing dialog, size or font) yields no dialog and
// the error.
TemplateReading read_dialog_template(std::string_view text);

std::string_view kind_name(ControlKind kind);

// Pixels per 4 horizontal and per 8 vertical dialog units: the font's average character width
// (the width of the 52 letters A-Z a-z divided by 52, rounded) and its character height.
struct BaseUnits {
    int32_t x = 0, y = 0;
};
BaseUnits base_units(int32_t width_of_52_letters, int32_t character_height);

// Dialog units to pixels, rounded to the nearest pixel (halves away from zero).
int32_t horizontal_pixels(int32_t dialog_units, BaseUnits base);
int32_t vertical_pixels(int32_t dialog_units, BaseUnits base);

// The order in which a sorted list box shows its items: indices into `items` (from 0), the texts
// in ascending order of their Unicode code points, equal texts in the order they were added.
std::vector<std::size_t> sorted_order(const std::vector<std::string>& items);

}  // namespace platform

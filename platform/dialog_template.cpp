/*
 * Reads the line-by-line text form of a dialog into a DialogTemplate, and converts dialog units to
 * pixels. read_dialog_template splits the source into lines, and tokens_of cuts each line into
 * bare words and decoded quoted texts. The number, text, expect_count and control_of helpers check
 * those tokens statement by statement and throw a Fault. The reader catches that Fault and returns
 * its message, prefixed with the line number when one applies. One set of control ids, filled by
 * control_of across all control statements, rejects duplicates. base_units, horizontal_pixels and
 * vertical_pixels derive pixels from font metrics, and sorted_order gives the order in which a
 * sorted list box shows its items.
 */
#include "platform/dialog_template.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

namespace platform {
namespace {

// Upper bound for positions and sizes. Controls may start at 0, while the size statement starts at
// 1.
constexpr int32_t kMaxCoordinate = 32767;
// Largest dialog or control id. Written ids start at 1, so no written id can equal NO_CONTROL_ID
// (-1).
constexpr int32_t kMaxId = 65535;
// Largest point size the font statement accepts.
constexpr int32_t kMaxPoints = 72;
// The reader refuses the control statement that would add the 256th control.
constexpr std::size_t kMaxControls = 255;
// Limit on a quoted text's length in bytes, measured after escapes are resolved.
constexpr std::size_t kMaxTextBytes = 4096;

// quoted keeps "12" apart from 12, so a text can never stand where a number, keyword, kind or
// style is expected, and a bare word can never stand where a text is expected.
struct Token {
    std::string value;
    bool quoted = false;
};

// Every check in the reader throws this, and only read_dialog_template catches it, turning what
// into the error message.
struct Fault {
    std::string what;
};

// A newline is not blank because lines are split on it first. '\r' counts as blank so that CRLF
// line ends leave nothing behind.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Length of the UTF-8 sequence at s[i], 0 when it is not a valid one (overlong forms, surrogates
// and values above U+10FFFF included).
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    uint32_t cp = 0;
    // The lead byte fixes the length and the starting value bits. Lead bytes C0 and C1 could only
    // begin overlong two-byte forms, and F5 and above would exceed U+10FFFF, so both fall to
    // return 0. Example: "é" is C3 A9: n = 2, cp = 0x03, and then (0x03 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2, cp = b0 & 0x1Fu;
    else if (b0 >= 0xE0 && b0 <= 0xEF) n = 3, cp = b0 & 0x0Fu;
    else if (b0 >= 0xF0 && b0 <= 0xF4) n = 4, cp = b0 & 0x07u;
    else return 0;
    // A sequence cut off by the end of the line is refused rather than read past the end.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Every continuation byte must have the form 10xxxxxx.
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Two-byte overlong forms were already excluded by the lead-byte range. Here three-byte values
    // below U+0800, four-byte values outside U+10000 to U+10FFFF, and surrogates are refused.
    // Example: E0 80 80 decodes to 0 and is rejected.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// A '#' after the first word is not a comment: it becomes part of a word. The caller only passes
// lines that hold a non-blank character, so the result is never empty.
std::vector<Token> tokens_of(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
                        throw Fault{"a backslash in a text stands only before \" or \\"};
                    t.value += line[i + 1];
                    i += 2;
                    continue;
                }
                // Tabs inside a text are refused as well, since they fall below 0x20.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) throw Fault{"a control character in a text"};
                const std::size_t n = utf8_length(line, i);
                if (n == 0) throw Fault{"a text that is not UTF-8"};
                // The validated sequence is copied whole, so a multibyte character is never split.
                t.value.append(line.substr(i, n));
                i += n;
            }
            if (!closed) throw Fault{"a text without its closing \""};
            if (t.value.size() > kMaxTextBytes) throw Fault{"a text that is too long"};
            // Input such as "abc"x is refused, so a text and a word never run together.
            if (i < line.size() && !blank(line[i])) throw Fault{"a word joined to the end of a text"};
        } else {
            while (i < line.size() && !blank(line[i])) {
                // A quote inside a bare word, as in a"b, throws rather than starting a text.
                if (line[i] == '"') throw Fault{"a \" inside a word"};
                t.value += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Only unquoted runs of 1 to 6 decimal digits pass. This keeps stoi from overflowing and rules out
// signs and spaces, while leading zeros are accepted ("007" is 7). Example: "70000" against the
// range 1 to 65535 gives "the control id out of range 1 to 65535".
int32_t number(const Token& t, int32_t low, int32_t high, const char* what) {
    const std::string& s = t.value;
    if (t.quoted || s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Fault{std::string(what) + " is not a number"};
    const int32_t v = std::stoi(s);
    if (v < low || v > high)
        throw Fault{std::string(what) + " out of range " + std::to_string(low) + " to " + std::to_string(high)};
    return v;
}

// Any quoted token passes, including an empty text.
std::string text(const Token& t, const char* what) {
    if (!t.quoted) throw Fault{std::string(what) + " stands between double quotes"};
    return t.value;
}

// n counts the keyword too, so the message reports n - 1. Example: size expects 3 tokens and says
// it takes 2 argument(s).
void expect_count(const std::vector<Token>& t, std::size_t n, const std::string& keyword) {
    if (t.size() != n) throw Fault{"'" + keyword + "' takes " + std::to_string(n - 1) + " argument(s)"};
}

// Pairs each ControlKind with its word in the text form. control_of parses kinds through it, and
// kind_name maps back.
constexpr std::array<std::pair<ControlKind, std::string_view>, 5> kKinds{{
    {ControlKind::PushButton, "push-button"},
    {ControlKind::ListBox, "list-box"},
    {ControlKind::EditBox, "edit-box"},
    {ControlKind::StaticText, "static-text"},
    {ControlKind::GroupBox, "group-box"},
}};

// Group boxes accept no style. The return after the switch covers values outside the enumeration.
bool style_allowed(ControlKind kind, std::string_view style) {
    static const std::set<std::string_view> button{"default", "tab-stop"};
    static const std::set<std::string_view> list{"single-selection", "sorted",   "notify",      "vertical-scroll",
                                                 "border",           "no-integral-height",        "tab-stop",
                                                 "client-edge",      "static-edge"};
    static const std::set<std::string_view> edit{"border", "auto-horizontal-scroll", "tab-stop", "client-edge"};
    static const std::set<std::string_view> label{"left"};
    switch (kind) {
    case ControlKind::PushButton: return button.count(style) > 0;
    case ControlKind::ListBox: return list.count(style) > 0;
    case ControlKind::EditBox: return edit.count(style) > 0;
    case ControlKind::StaticText: return label.count(style) > 0;
    case ControlKind::GroupBox: return false;
    }
    return false;
}

// t[0] is the control keyword; t[1] to t[7] are the id, kind, x, y, width, height and text, and
// every later token is a style. Only a bare '-' means no id (a quoted "-" reaches number and
// fails), and any number of controls may use '-'.
DialogControl control_of(const std::vector<Token>& t, std::set<int32_t>& ids) {
    if (t.size() < 8) throw Fault{"'control' takes an id, a kind, x, y, width, height and a text"};
    DialogControl c;
    if (!t[1].quoted && t[1].value == "-") {
        c.id = NO_CONTROL_ID;
    } else {
        c.id = number(t[1], 1, kMaxId, "the control id");
        // ids is shared across all control statements of one template, so an id is refused the
        // second time it appears anywhere.
        if (!ids.insert(c.id).second) throw Fault{"control id " + t[1].value + " is used twice"};
    }
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return !t[2].quoted && k.second == t[2].value; });
    if (kind == kKinds.end()) throw Fault{"unknown control kind '" + t[2].value + "'"};
    c.kind = kind->first;
    c.x = number(t[3], 0, kMaxCoordinate, "x");
    c.y = number(t[4], 0, kMaxCoordinate, "y");
    c.width = number(t[5], 0, kMaxCoordinate, "the width");
    c.height = number(t[6], 0, kMaxCoordinate, "the height");
    c.text = text(t[7], "the control's text");
    // Styles keep their written order, and a repeated style is accepted.
    for (std::size_t i = 8; i < t.size(); ++i) {
        if (t[i].quoted || !style_allowed(c.kind, t[i].value))
            throw Fault{"style '" + t[i].value + "' does not belong to a " + std::string(kind->second)};
        c.styles.push_back(t[i].value);
    }
    return c;
}

}  // namespace

bool DialogControl::has(std::string_view style) const {
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

bool DialogTemplate::has(std::string_view style) const {
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

// The NO_CONTROL_ID check comes first, because every control written with '-' carries that id and
// none of them may be found. The returned pointer points into controls.
const DialogControl* DialogTemplate::control(int32_t control_id) const {
    if (control_id == NO_CONTROL_ID) return nullptr;
    for (const auto& c : controls)
        if (c.id == control_id) return &c;
    return nullptr;
}

// Returns an empty view for a value that kKinds does not list.
std::string_view kind_name(ControlKind kind) {
    for (const auto& [k, name] : kKinds)
        if (k == kind) return name;
    return {};
}

TemplateReading read_dialog_template(std::string_view source) {
    // The set of words a style statement accepts for the dialog itself.
    static const std::set<std::string_view> dialog_styles{"modal-frame", "caption", "system-menu", "centred"};
    DialogTemplate d;
    // Each flag makes its statement allowed once. caption stays optional, while dialog, size and
    // font are required after the loop.
    bool have_dialog = false, have_size = false, have_font = false, have_caption = false;
    std::set<int32_t> ids;
    int line_number = 0;
    std::size_t start = 0;
    try {
        // Using <= means the part after the last newline, even an empty one, is also read.
        // Example: "a\nb" gives "a" (start becomes 2), then "b" (end = 3, start = 4), and the loop
        // stops.
        while (start <= source.size()) {
            std::size_t end = source.find('\n', start);
            if (end == std::string_view::npos) end = source.size();
            const std::string_view line = source.substr(start, end - start);
            start = end + 1;
            ++line_number;
            // Skipped lines still count, so the numbers in error messages match the source.
            const auto first = std::find_if_not(line.begin(), line.end(), blank);
            if (first == line.end() || *first == '#') continue;
            const std::vector<Token> t = tokens_of(line);
            if (t[0].quoted) throw Fault{"a statement starts with its keyword, not a text"};
            const std::string& keyword = t[0].value;
            // Together with the check below, this makes dialog the first statement and lets it
            // appear only once.
            if (!have_dialog && keyword != "dialog") throw Fault{"the first statement is 'dialog'"};
            if (keyword == "dialog") {
                if (have_dialog) throw Fault{"'dialog' stands once"};
                expect_count(t, 2, keyword);
                d.id = number(t[1], 1, kMaxId, "the dialog id");
                have_dialog = true;
            } else if (keyword == "caption") {
                if (have_caption) throw Fault{"'caption' stands once"};
                expect_count(t, 2, keyword);
                d.caption = text(t[1], "the caption");
                have_caption = true;
            } else if (keyword == "size") {
                if (have_size) throw Fault{"'size' stands once"};
                expect_count(t, 3, keyword);
                d.width = number(t[1], 1, kMaxCoordinate, "the width");
                d.height = number(t[2], 1, kMaxCoordinate, "the height");
                have_size = true;
            } else if (keyword == "font") {
                if (have_font) throw Fault{"'font' stands once"};
                expect_count(t, 3, keyword);
                d.font_points = number(t[1], 1, kMaxPoints, "the point size");
                d.font_face = text(t[2], "the font face");
                if (d.font_face.empty()) throw Fault{"the font face is empty"};
                have_font = true;
            } else if (keyword == "style") {
                // A style statement may repeat, adding to the same list, and it may have no words
                // at all.
                for (std::size_t i = 1; i < t.size(); ++i) {
                    if (t[i].quoted || !dialog_styles.count(t[i].value))
                        throw Fault{"unknown dialog style '" + t[i].value + "'"};
                    d.styles.push_back(t[i].value);
                }
            } else if (keyword == "control") {
                // Checked before the push, so at most kMaxControls controls are kept.
                if (d.controls.size() >= kMaxControls) throw Fault{"more than 255 controls"};
                d.controls.push_back(control_of(t, ids));
            } else {
                throw Fault{"unknown statement '" + keyword + "'"};
            }
        }
        // Reset to 0 so that the missing-statement errors carry no line prefix.
        line_number = 0;
        if (!have_dialog) throw Fault{"no 'dialog' statement"};
        if (!have_size) throw Fault{"no 'size' statement"};
        if (!have_font) throw Fault{"no 'font' statement"};
    } catch (const Fault& f) {
        return {std::nullopt, (line_number ? "line " + std::to_string(line_number) + ": " : std::string()) + f.what};
    }
    return {std::move(d), {}};
}

// Halving a 26th rounds width/52 to the nearest whole number, with halves going up, using integers
// only. Example: 338 / 26 = 13, and (13 + 1) / 2 = 7, which is 6.5 rounded.
BaseUnits base_units(int32_t width_of_52_letters, int32_t character_height) {
    return {static_cast<int32_t>((width_of_52_letters / 26 + 1) / 2), character_height};
}

namespace {
// Works in double so that units * base cannot overflow int32, and lround rounds halves away from
// zero. Example: 7 units at base 6 over 4 gives 42 / 4 = 10.5, which becomes 11.
int32_t scaled(int32_t units, int32_t base, int32_t per) {
    const double v = static_cast<double>(units) * base / per;
    return static_cast<int32_t>(std::lround(v));
}
}  // namespace

int32_t horizontal_pixels(int32_t dialog_units, BaseUnits base) { return scaled(dialog_units, base.x, 4); }
int32_t vertical_pixels(int32_t dialog_units, BaseUnits base) { return scaled(dialog_units, base.y, 8); }

// Returns indices instead of sorting the texts, so the caller can map each shown row back to its
// item. stable_sort keeps equal texts in the order they were added. Example: {"b", "a", "b"} gives
// {1, 0, 2}.
std::vector<std::size_t> sorted_order(const std::vector<std::string>& items) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // UTF-8 compared byte by byte (as unsigned bytes) orders texts by their code points.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return items[a] < items[b]; });
    return order;
}

}  // namespace platform

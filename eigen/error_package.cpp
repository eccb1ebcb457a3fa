/*
 * Keeps one error record for the whole run: a stack of routine names with an error type and code
 * per level, a buffer of tagged parameters and one composed message. A routine pushes its name
 * with E1PSH, stores parameters with the ERR_STORE_ functions and records an error with E1MES,
 * which fills the template from those parameters. On pop, E1POP passes the type and code down to
 * the caller and uses print_table and stop_table to decide whether to print and stop. ERR_PRINT
 * wraps the message onto the error unit and adds a traceback for errors below level 2. E1PSH,
 * E1POP, E1MES, the two queries and the three typed store functions call ERR_INIT first.
 */
#include "eigen/error_package.h"

#include <algorithm>
#include <cstdlib>

#include "eigen/error_text.h"
#include "eigen/machine.h"
#include "platform/core/formats.h"
#include "platform/core/program_end.h"

namespace eigen {

namespace {

// Seven 8-character labels, one per type 1..7, so type t starts at offset 8*t-8; types 6 and 7
// reuse the labels WARNING and FATAL.
constexpr std::string_view kTypeNames = "NOTE    ALERT   WARNING FATAL   TERMINALWARNING FATAL   ";
constexpr std::string_view kPlaceholderLetters = "ACDIKLRSZ";
constexpr int kFirstLineRoom = 59;
constexpr std::size_t kLineRoom = 64;

std::string_view type_name(int32_t type) {
    // Example: type 3 takes offset 16 and gives "WARNING "; any value outside 1..7 prints as
    // "UNKNOWN ", which keeps the same 8-character width.
    if (type < 1 || type > 7) return "UNKNOWN ";
    return kTypeNames.substr(static_cast<std::size_t>(8 * type - 8), 8);
}

int32_t table_entry(const std::array<int32_t, 8>& table, int32_t type) {
    // A type outside 1..7 reads as 0, so it neither prints nor stops.
    return (type >= 1 && type <= 7) ? table[static_cast<std::size_t>(type)] : 0;
}

// A routine name as printed: a lower-case first letter followed by an upper-case one is raised.
std::string printed_name(std::string_view name) {
    std::string out(name);
    // Example: "dX1" becomes "DX1", while "Deacrg" stays as it is because its second letter is
    // lower case.
    if (out.size() >= 2 && out[1] >= 'A' && out[1] <= 'Z' && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - ('a' - 'A'));
    return out;
}

std::string integer_text(int32_t value, int width) {
    // The field starts as blanks, so a value INT_TO_TEXT cannot fit leaves an all-blank field of
    // this width; the status is not checked.
    std::string field(static_cast<std::size_t>(width), ' ');
    int32_t status = 0;
    INT_TO_TEXT(value, field, status);
    return field;
}

std::string integer_digits(int32_t value) {
    // Fourteen places hold any int32_t with its sign, so the field always has a non-blank and the
    // substr starts at a digit or '-'.
    std::string field = integer_text(value, 14);
    return field.substr(field.find_first_not_of(' '));
}

void write_line(std::string_view line) {
    int32_t unit = 0;
    // The unit number comes from UMACH(3); each call writes one record with the format "(A)".
    UMACH(3, unit);
    core::UNIT_WRITE_FORMATTED(unit, "(A)", {line});
}

// Texts compared as if padded with blanks to the same length.
bool same_when_padded(std::string_view a, std::string_view b) {
    // The comparison is case-sensitive, unlike TEXT_COMPARE_NOCASE. For example, "E1POP" equals
    // the stored name "E1POP" padded with blanks to 32 characters.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k)
        if ((k < a.size() ? a[k] : ' ') != (k < b.size() ? b[k] : ' ')) return false;
    return true;
}

[[noreturn]] void stop_program() { core::STOP_PROGRAM(); }

// Builds s.message from a template. Each "%(Xd)", where X is a letter from kPlaceholderLetters and
// d is 1..9, becomes the stored parameter with key "*Xd*". Anything else, including a placeholder
// with no stored value, is copied literally. The result starts with ".  " and holds at most
// kMessageCapacity characters.
void compose(ErrorState& s, std::string_view text) {
    const std::size_t cap = ErrorState::kMessageCapacity;
    const std::string_view t = text.substr(0, std::min(text.size(), cap));
    // parameter_length is the last used 1-based position. When it is 1, the view holds only the
    // buffer's first character, a blank, so no key can match.
    const std::string_view used =
        std::string_view(s.parameters).substr(0, static_cast<std::size_t>(s.parameter_length));
    std::string out = ".  ";
    const std::size_t n = t.size();
    std::size_t p = 0;  // 0-based position in the template
    bool full = false;
    // A placeholder is five characters long, so the scan stops when fewer than five remain; the
    // last append copies that tail as it is.
    while (!full && p + 5 <= n) {
        if (t[p] == '%' && t[p + 1] == '(' && t[p + 4] == ')') {
            int32_t digit = 0;
            int32_t status = 0;
            TEXT_TO_INT(t.substr(p + 3, 1), digit, status);
            // A digit of 0 and letters outside the set are rejected. The letter test ignores case,
            // so "%(i1)" is accepted too.
            if (status == 0 && digit != 0 && TEXT_INDEX_NOCASE(kPlaceholderLetters, t.substr(p + 2, 1)) > 0) {
                const std::string key{'*', t[p + 2], t[p + 3], '*'};
                // The search ignores case and returns the first occurrence, so of two entries with
                // the same key the one stored earlier is used.
                const int32_t at = TEXT_INDEX_NOCASE(used, key);
                if (at > 0) {
                    // at is 1-based, so at-1 is the key's 0-based start, and adding 4 skips the
                    // "*Xd*" key to reach the length digits.
                    const std::size_t field_start = static_cast<std::size_t>(at - 1) + 4;
                    const std::string_view field =
                        used.substr(std::min(field_start, used.size()), 4);
                    int32_t length = 0;
                    int32_t percent = 0;
                    // The length digits are followed by '%', so TEXT_TO_INT gives the length as
                    // its value and the 1-based position of '%' as its status. Example: "*I1*2%50"
                    // gives field "2%50", length 2 and percent 2, so from = field_start + 2 points
                    // at "50".
                    TEXT_TO_INT(field, length, percent);
                    if (percent > 0) {
                        const std::size_t from = field_start + static_cast<std::size_t>(percent);
                        // The copy is bounded by the stored length, by the room left before the
                        // capacity and by the end of the used buffer.
                        const std::size_t take = std::min({static_cast<std::size_t>(std::max(length, 0)),
                                                           cap - out.size(),
                                                           used.size() - std::min(from, used.size())});
                        out.append(used.substr(std::min(from, used.size()), take));
                        full = out.size() >= cap;
                        // Skips the whole five-character placeholder. A failed lookup falls
                        // through instead, copies only the '%' and resumes the scan at the next
                        // character.
                        p += 5;
                        continue;
                    }
                }
            }
        }
        out += t[p];
        full = out.size() >= cap;
        ++p;
    }
    // Once full is set, the rest of the template is dropped.
    if (!full) out.append(t.substr(p, std::min(n - p, cap - out.size())));
    s.message = out;
    s.message_length = static_cast<int32_t>(out.size());
}

void print_traceback(const ErrorState& s) {
    write_line("     Here is a traceback of subprogram calls in reverse order:");
    write_line(std::string("     ") + "Routine name               " + " " + "    Error type  Error code");
    write_line(std::string("     ") + "------------" + "  " + "              " + "    ----------  ----------");
    // Rows run from the current level down to level 1 ("USER"). Levels above 2 belong to routines
    // called by other library routines, hence the mark.
    for (int32_t lv = s.level; lv >= 1; --lv) {
        const auto i = static_cast<std::size_t>(lv);
        std::string row = "     " + printed_name(s.names[i]);
        row += integer_text(s.types[i], 6);
        row += "      ";
        row += integer_text(s.codes[i], 6);
        if (lv > 2) row += "    (Called internally)";
        write_line(row);
    }
}

}  // namespace

ErrorState& ERROR_STATE() {
    // A function-local static built on first use; every function here reaches the same record
    // through it.
    static ErrorState state;
    return state;
}

int32_t ERR_THREAD_SLOT() { return 1; }

// Ignores its flag and returns 0; callers still bracket their printing with ERR_LOCK(1) and
// ERR_LOCK(0).
int32_t ERR_LOCK(int32_t /*flag*/) { return 0; }

// Fills the record only on the first call; later calls return at once, so changes made to the
// tables afterwards survive. Level 1 is "USER" with type and code 0, and every other slot holds -1
// until a push sets it.
void ERR_INIT() {
    ErrorState& s = ERROR_STATE();
    if (s.initialised) return;
    s.initialised = true;
    s.level = 1;
    s.depth_limit = 50;
    for (auto& name : s.names) name.assign(ErrorState::kNameLength, ' ');
    TEXT_COPY_PAD("USER", s.names[1]);
    s.types.fill(-1);
    s.codes.fill(-1);
    s.types[1] = 0;
    s.codes[1] = 0;
    s.called_by_user.fill(false);
    // Only level 2, the routine the program called directly, counts as called by the user. E1POP
    // uses this flag to decide whether notes, alerts, warnings and fatal errors act.
    s.called_by_user[2] = true;
    // Indexed by type: types 3 to 7 print, while notes (1) and alerts (2) do not.
    s.print_table = {0, 0, 0, 1, 1, 1, 1, 1};
    // Fatal (4), terminal (5) and immediate fatal (7) stop; warnings and immediate warnings (6) do
    // not.
    s.stop_table = {0, 0, 0, 0, 1, 1, 0, 1};
    s.message.clear();
    s.message_length = 0;
    s.parameters.assign(ErrorState::kParameterCapacity, ' ');
    // The value 1 marks the parameter buffer as empty.
    s.parameter_length = 1;
    s.immediate_warning = 0;
    s.immediate_fatal = 0;
}

void E1PSH(std::string_view name) {
    ERR_INIT();
    ErrorState& s = ERROR_STATE();
    // Levels go up to depth_limit (50). The arrays have 52 slots, so index level+1, which N1RTY(1)
    // reads and E1POP clears, stays in range at the top.
    if (s.level >= s.depth_limit) {
        ERR_STORE_INT(1, s.depth_limit);
        // Stores the limit as parameter I1 and records a terminal error, which E1MES prints at
        // once; the program then stops.
        E1MES(ERR_TERMINAL, 1, "Error condition in E1PSH.  Push would cause stack level to exceed %(I1). ");
        stop_program();
    }
    s.level += 1;
    const auto i = static_cast<std::size_t>(s.level);
    // The name is copied into the 32-character slot, cut or padded with blanks.
    TEXT_COPY_PAD(name, s.names[i]);
    s.types[i] = 0;
    s.codes[i] = 0;
}

void E1POP(std::string_view name) {
    ERR_INIT();
    ErrorState& s = ERROR_STATE();
    if (s.level <= 1) {
        // Pushes a frame so the message is reported under "E1POP" rather than at the user level.
        E1PSH("E1POP ");
        ERR_STORE_TEXT(1, name);
        E1MES(ERR_TERMINAL, 1, "Error condition in E1POP.  Cannot pop from %(L1) because stack is empty.");
        stop_program();
    }
    const auto i = static_cast<std::size_t>(s.level);
    // The name must match the top frame once both are padded with blanks; a mismatch is a terminal
    // error.
    if (!same_when_padded(name, s.names[i])) {
        ERR_STORE_TEXT(1, name);
        ERR_STORE_TEXT(2, s.names[i]);
        E1MES(ERR_TERMINAL, 2, "Error condition in E1POP.  %(L1) does not match the name %(L2) in the stack.");
        stop_program();
    }
    const int32_t t = s.types[i];
    if (t != 0) {
        // Types 2 to 7 pass down to the caller's level, so the caller sees the routine's error; a
        // note (1) stays at the level being popped.
        if (t >= 2 && t <= 7) {
            s.types[i - 1] = t;
            s.codes[i - 1] = s.codes[i];
        }
        const bool by_user = s.called_by_user[i];
        // These types act only when popped from level 2. With the default tables, warnings print,
        // and fatal errors print and stop.
        if (t <= 4) {
            if (table_entry(s.print_table, t) == 1 && by_user) ERR_PRINT();
            if (table_entry(s.stop_table, t) == 1 && by_user) stop_program();
        } else {
            // Terminal and immediate types act at any level. ERR_PRINT returns at once when
            // message_length is 0, so a message E1MES already printed is not printed again.
            if (table_entry(s.print_table, t) == 1) ERR_PRINT();
            if (t == 5 && table_entry(s.stop_table, 5) == 1) stop_program();
            // Immediate types were printed by E1MES. At the pop from level 2, ERR_PENDING_STOP
            // decides from stop_table whether to stop, and it clears the flags.
            if ((t == 6 || t == 7) && by_user && ERR_PENDING_STOP() != 0) stop_program();
        }
    }
    // After this pop, slot level+1 is this routine's slot, which N1RTY(1) and N1RCD(1) report. The
    // slot above it, left by an earlier and deeper routine, is reset to -1.
    if (s.level < s.depth_limit) {
        s.types[i + 1] = -1;
        s.codes[i + 1] = -1;
    }
    s.level -= 1;
}

void E1MES(int32_t type, int32_t code, std::string_view text) {
    ERR_INIT();
    ErrorState& s = ERROR_STATE();
    const auto i = static_cast<std::size_t>(s.level);
    if (type < -1 || type > 7) {
        // Not passed by any routine of the library; the package refuses it and stops.
        s.message = ".  Error from E1MES.  Illegal error type specified.";
        s.message_length = static_cast<int32_t>(s.message.size());
        ERR_PRINT();
        stop_program();
    }
    // A type of -1 keeps the level's current type and a negative code keeps its code, so the tests
    // below use the merged values.
    if (type != -1) s.types[i] = type;
    if (code >= 0) s.codes[i] = code;
    // A type or code of 0 records no error and discards any pending message.
    if (type == 0 || code == 0) {
        s.message_length = 0;
    } else {
        // An empty or single-blank template leaves the previous message text unchanged.
        if (!(text.empty() || text == " ")) compose(s, text);
        const int32_t t = s.types[i];
        if (t == 6) s.immediate_warning = 1;
        if (t == 7) s.immediate_fatal = 1;
        // Types 5 to 7 print as soon as they are recorded; lower types wait for E1POP.
        if (t >= 5 && table_entry(s.print_table, t) == 1) ERR_PRINT();
    }
    // The stored parameters are used up by every call, whether or not a message was composed.
    s.parameter_length = 1;
}

namespace {

// Reports the type or code at level+i: i = 0 is the current routine, and i = 1 is the slot above
// it, which after E1POP holds the routine just popped. Any other i is a terminal error that prints
// bad_argument_text and stops.
int32_t query(int32_t i, bool type, std::string_view bad_argument_text) {
    ERR_INIT();
    ErrorState& s = ERROR_STATE();
    if (i == 0 || i == 1) {
        const auto at = static_cast<std::size_t>(s.level + i);
        return type ? s.types[at] : s.codes[at];
    }
    const auto lv = static_cast<std::size_t>(s.level);
    s.types[lv] = ERR_TERMINAL;
    s.codes[lv] = 1;
    s.message = std::string(bad_argument_text);
    s.message_length = static_cast<int32_t>(s.message.size());
    ERR_PRINT();
    stop_program();
}

}  // namespace

int32_t N1RTY(int32_t i) { return query(i, true, ".  The argument passed to N1RTY must be 0 or 1."); }

int32_t N1RCD(int32_t i) { return query(i, false, ".  The argument passed to N1RCD must be 0 or 1."); }

void ERR_STORE_PARAM(char letter, int32_t index, int32_t length, std::string_view text) {
    ErrorState& s = ERROR_STATE();
    // A negative index selects the same slot 1..9 as its absolute value, but keeps trailing
    // blanks.
    const int32_t n = std::abs(index);
    // The 8 covers the 4-character key, the '%' and the up to 3 length digits any length that
    // passes this check can need. An entry that would overrun the 300-character buffer, or one
    // with a bad index, is dropped silently.
    if (s.parameter_length + length + 8 > ErrorState::kParameterCapacity || n < 1 || n > 9) return;
    std::string_view value = text.substr(0, static_cast<std::size_t>(std::max(length, 0)));
    if (index > 0) {
        // A positive index trims trailing blanks but keeps one blank for an all-blank value: "AB
        // " becomes "AB" and "   " becomes " ".
        const std::size_t last = value.find_last_not_of(' ');
        value = last == std::string_view::npos ? value.substr(0, std::min<std::size_t>(value.size(), 1))
                                               : value.substr(0, last + 1);
    }
    // Example: letter 'L', index 2 and value "ROW" give "*L2*3%ROW", which compose finds by its
    // key.
    std::string entry{'*', letter, static_cast<char>('0' + n), '*'};
    entry += integer_digits(static_cast<int32_t>(value.size()));
    entry += '%';
    entry += value;
    // 1 stands for an empty buffer, so the first entry starts at position 1 and each later one
    // right after the last used position. Example: after "*I1*2%50", parameter_length is 8 and the
    // next entry starts at 9.
    const int32_t start = s.parameter_length == 1 ? 1 : s.parameter_length + 1;
    s.parameters.replace(static_cast<std::size_t>(start - 1), entry.size(), entry);
    s.parameter_length = start + static_cast<int32_t>(entry.size()) - 1;
}

void ERR_STORE_INT(int32_t index, int32_t value) {
    ERR_INIT();
    // Fourteen places fit any int32_t, so the status stays 0; only indices 1..9 are accepted, none
    // negative.
    std::string field(14, ' ');
    int32_t status = 0;
    INT_TO_TEXT(value, field, status);
    if (status != 0 || index < 1 || index > 9) return;
    const int32_t first = TEXT_FIRST_NOT_IN(field, " ");
    const std::string_view digits = std::string_view(field).substr(static_cast<std::size_t>(first - 1));
    ERR_STORE_PARAM('I', index, static_cast<int32_t>(digits.size()), digits);
}

void ERR_STORE_TEXT(int32_t index, std::string_view text) {
    ERR_INIT();
    // Text is cut at 255 characters, so its length always fits in three digits.
    const std::string_view value = text.substr(0, std::min<std::size_t>(text.size(), 255));
    if (index == 0 || std::abs(index) > 9) return;
    ERR_STORE_PARAM('L', index, static_cast<int32_t>(value.size()), value);
}

void ERR_STORE_REAL(int32_t index, double value) {
    ERR_INIT();
    ERR_LOCK(1);
    std::string field;
    // Zero and NaN are written without the 1P scale factor; every other value uses it.
    const bool plain = value == 0.0 || IS_NAN(value);
    core::FORMAT_TO_TEXT(field, 24, plain ? "(D24.15)" : "(1PD24.15)", {value});
    if (index >= 1 && index <= 9) {
        const int32_t first = TEXT_FIRST_NOT_IN(field, " ");
        // An all-blank field stores nothing.
        if (first > 0) {
            const std::string_view text = std::string_view(field).substr(static_cast<std::size_t>(first - 1));
            ERR_STORE_PARAM('D', index, static_cast<int32_t>(text.size()), text);
        }
    }
    ERR_LOCK(0);
}

// Writes the pending message: a blank line, then " *** <type> ERROR <code> from <name>" followed
// by as much text as fits, then continuation lines of up to 64 characters. A "%/" in the message
// forces a break; otherwise a line breaks at the last blank that fits, or is cut where no blank
// exists. Afterwards both the message and the parameters are empty.
void ERR_PRINT() {
    ErrorState& s = ERROR_STATE();
    if (s.message_length <= 0) return;
    ERR_LOCK(1);
    const auto lv = static_cast<std::size_t>(s.level);
    const std::string_view message = std::string_view(s.message).substr(0, static_cast<std::size_t>(s.message_length));
    const std::size_t length = message.size();

    std::string name = printed_name(s.names[lv]);
    // The name is cut at its first blank, which drops the padding from the 32-character slot.
    name = name.substr(0, name.find(' '));
    std::string header(" ");
    header.append(integer_digits(s.codes[lv])).append(" from ").append(name);
    // Composed messages already begin with ".  ", so the separator is added only for text set
    // directly.
    if (message.substr(0, 3) != ".  ") header += ".  ";
    // Example: code 1 from "E1PSH" gives the 13-character header " 1 from E1PSH", leaving room for
    // 46 characters; the room is never less than 1.
    const std::size_t room = static_cast<std::size_t>(std::max(kFirstLineRoom - static_cast<int>(header.size()), 1));

    // Positions below are 0-based offsets into the message.
    std::size_t next = 0;
    bool after_blank = false;
    std::string_view first;
    const std::size_t pair = message.find("%/");
    // A "%/" counts only if it starts within the first room-1 characters; the marker itself is not
    // printed.
    if (pair != std::string_view::npos && pair + 1 < room) {
        first = message.substr(0, pair);
        next = pair + 2;
    } else if (length <= room) {
        first = message;
        next = length;
    } else {
        std::size_t blank = std::string_view::npos;
        // Searches backward from the last position that fits, stopping above position 0. The blank
        // at the break is dropped, and after_blank lets the next line skip one leading blank.
        for (std::size_t b = room - 1; b >= 1; --b)
            if (message[b] == ' ') {
                blank = b;
                break;
            }
        if (blank != std::string_view::npos) {
            first = message.substr(0, blank);
            next = blank + 1;
            after_blank = true;
        } else {
            first = message.substr(0, room);
            next = room;
        }
    }
    write_line("");
    write_line(" *** " + std::string(type_name(s.types[lv])) + " ERROR" + header + std::string(first));

    while (next < length) {
        // Only one blank is skipped, so a run of blanks after a break shows up as indentation.
        if (after_blank && message[next] == ' ') {
            ++next;
            if (next >= length) break;
        }
        const std::string_view rest = message.substr(next);
        const std::string_view window = rest.substr(0, std::min(rest.size(), kLineRoom));
        std::string_view line;
        // A "%/" anywhere in the 64-character window ends the line there, even when the rest would
        // fit.
        const std::size_t brk = window.find("%/");
        if (brk != std::string_view::npos) {
            line = window.substr(0, brk);
            next += brk + 2;
            after_blank = false;
        } else if (rest.size() <= kLineRoom) {
            line = rest;
            next = length;
        } else {
            // With no blank in the window, the line is cut at exactly 64 characters.
            const std::size_t blank = window.rfind(' ');
            if (blank != std::string_view::npos) {
                line = window.substr(0, blank);
                next += blank + 1;
                after_blank = true;
            } else {
                line = window;
                next += kLineRoom;
                after_blank = false;
            }
        }
        write_line(" ***          " + std::string(line));
    }
    s.message_length = 0;
    s.parameter_length = 1;
    // Level 2 is the routine the program called, so only errors from deeper routines get a
    // traceback.
    if (s.level > 2) print_traceback(s);
    ERR_LOCK(0);
}

// Returns the stop_table entry for each immediate flag that is set and clears that flag. When both
// flags are set, the type 7 entry wins because it is assigned last; with neither set the result is
// 0.
int32_t ERR_PENDING_STOP() {
    ErrorState& s = ERROR_STATE();
    int32_t result = 0;
    if (s.immediate_warning != 0) {
        result = table_entry(s.stop_table, 6);
        s.immediate_warning = 0;
    }
    if (s.immediate_fatal != 0) {
        result = table_entry(s.stop_table, 7);
        s.immediate_fatal = 0;
    }
    return result;
}

}  // namespace eigen

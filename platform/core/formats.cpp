/*
 * Parses a format text into a tree of items, then walks that tree over a list of values to build
 * output records. Parser first copies the format without blanks outside literals, then reads it by
 * recursive descent. A parse failure throws std::invalid_argument before any value is used. Writer
 * keeps the index of the next value, the current scale factor and one Record, which tracks a
 * character position. Each data descriptor takes one value. Each record break moves the Record's
 * text into the result list. The public entry points turn a thrown format error into a failed
 * record operation, or into an I/O failure report.
 */
#include "platform/core/formats.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/core/fixed_text.h"
#include "platform/core/number_forms.h"
#include "platform/core/program_end.h"
#include "platform/core/unit_io.h"

namespace core {

namespace {

using namespace detail;

// ---- Parsing ---------------------------------------------------------------------------------------

struct Item {
    enum class Kind { Group, Data, Literal, Skip, Tab, Scale, Slash };
    Kind kind = Kind::Data;
    int repeat = 1;
    char letter = 0;  // A I F E D G
    int w = -1, d = -1, e = -1, m = -1;
    int n = 0;  // X count, T position, P factor
    std::string text;
    std::vector<Item> children;
};

// The message quotes the format as the caller wrote it, blanks included, not the condensed copy
// the parser reads.
[[noreturn]] void bad_format(std::string_view format, const std::string& why) {
    throw std::invalid_argument("format \"" + std::string(format) + "\": " + why);
}

class Parser {
public:
    // Letters outside literals are uppercased, so "(1pd24.15)" reads like "(1PD24.15)". Inside a
    // literal, a doubled quote closes the literal and at once reopens it. Both quote characters
    // stay in text_, so literal() can turn the pair into one quote.
    explicit Parser(std::string_view format) : original_(format) {
        // Blanks are not significant outside literals.
        char quote = 0;
        for (char c : format) {
            if (quote != 0) {
                text_.push_back(c);
                if (c == quote) quote = 0;  // a doubled quote reopens at once
            } else if (c == '\'' || c == '"') {
                quote = c;
                text_.push_back(c);
            } else if (c != ' ' && c != '\t') {
                text_.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            }
        }
    }

    std::vector<Item> parse() {
        std::vector<Item> items;
        // The outer parentheses are stripped only when the first one closes at the very end.
        // "(A),(I2)" has its first ")" at index 2, so it is read as a plain list of two groups.
        if (!text_.empty() && text_.front() == '(' && closing(0) == text_.size() - 1) {
            pos_ = 1;
            items = list(true);
            ++pos_;
        } else {
            items = list(false);
        }
        if (pos_ != text_.size()) fail("unexpected \"" + text_.substr(pos_) + "\"");
        return items;
    }

private:
    [[noreturn]] void fail(const std::string& why) const { bad_format(original_, why); }

    // Position of the parenthesis that closes the one at `open`, or npos.
    std::size_t closing(std::size_t open) const {
        int depth = 0;
        char quote = 0;
        for (std::size_t i = open; i < text_.size(); ++i) {
            const char c = text_[i];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return i;
            }
        }
        return std::string::npos;
    }

    bool at_digit() const { return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); }

    // Checking the limit after each digit stops the value before it can overflow an int. For
    // example, "100001X" fails as soon as its last digit is read.
    int number() {
        if (!at_digit()) fail("a number is missing");
        long v = 0;
        while (at_digit()) {
            v = v * 10 + (text_[pos_++] - '0');
            if (v > 100000) fail("a number is too large");
        }
        return static_cast<int>(v);
    }

    // Commas are optional and repeated ones are passed over, so "2X,,A" reads like "2XA". The
    // closing parenthesis is left for the caller to step past.
    std::vector<Item> list(bool in_parentheses) {
        std::vector<Item> items;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == ')') {
                if (!in_parentheses) fail("unbalanced parentheses");
                return items;
            }
            items.push_back(item());
        }
        if (in_parentheses) fail("unbalanced parentheses");
        return items;
    }

    // The leading count is a repeat count for groups, data descriptors and slashes, and the count
    // for X. A bare "X" is 1X. T takes its position after the letter, as in "T10".
    Item item() {
        Item it;
        bool negative = false, has_number = false;
        if (text_[pos_] == '+' || text_[pos_] == '-') {
            negative = text_[pos_++] == '-';
            if (!at_digit()) fail("a sign without a number");
        }
        int count = 1;
        if (at_digit()) {
            count = number();
            has_number = true;
        }
        if (pos_ >= text_.size()) fail("a number without a descriptor");
        const char c = text_[pos_++];
        // So "-2P" is read as a scale factor of -2, while "-2X" is rejected.
        if (negative && c != 'P') fail("a sign before a descriptor other than P");
        switch (c) {
        case 'P':
            if (!has_number) fail("P needs a scale factor");
            it.kind = Item::Kind::Scale;
            it.n = negative ? -count : count;
            return it;
        case 'X':
            it.kind = Item::Kind::Skip;
            it.n = count;
            return it;
        case 'T':
            if (has_number) fail("T takes its position after the letter");
            it.kind = Item::Kind::Tab;
            it.n = number();
            return it;
        case '/':
            it.kind = Item::Kind::Slash;
            it.repeat = count;
            return it;
        case '\'':
        case '"':
            if (has_number) fail("a literal cannot be repeated");
            it.kind = Item::Kind::Literal;
            it.text = literal(c);
            return it;
        case '(': {
            it.kind = Item::Kind::Group;
            it.repeat = count;
            it.children = list(true);
            ++pos_;
            return it;
        }
        case 'A':
        case 'I':
        case 'F':
        case 'E':
        case 'D':
        case 'G':
            it.kind = Item::Kind::Data;
            it.letter = c;
            it.repeat = count;
            descriptor(it);
            return it;
        default: fail(std::string("unknown descriptor \"") + c + "\"");
        }
    }

    // Starts just after the opening quote and consumes the closing one. 'it''s' gives it's.
    std::string literal(char quote) {
        std::string s;
        while (true) {
            if (pos_ >= text_.size()) fail("an unclosed literal");
            const char c = text_[pos_++];
            if (c == quote) {
                if (pos_ < text_.size() && text_[pos_] == quote) {
                    s.push_back(quote);
                    ++pos_;
                    continue;
                }
                return s;
            }
            s.push_back(c);
        }
    }

    void descriptor(Item& it) {
        if (it.letter == 'A') {
            if (at_digit()) it.w = number();
            if (it.w == 0) fail("A0 is not a field");
            return;
        }
        it.w = number();
        if (it.w == 0) fail("a field of width 0");
        if (it.letter == 'I') {
            if (pos_ < text_.size() && text_[pos_] == '.') {
                ++pos_;
                it.m = number();
            }
            return;
        }
        if (pos_ >= text_.size() || text_[pos_] != '.') fail(std::string(1, it.letter) + " needs decimals");
        ++pos_;
        it.d = number();
        if ((it.letter == 'E' || it.letter == 'G') && pos_ < text_.size() && text_[pos_] == 'E') {
            ++pos_;
            it.e = number();
            if (it.e == 0) fail("an exponent of width 0");
        }
    }

    std::string_view original_;
    std::string text_;
    std::size_t pos_ = 0;
};

// ---- Applying ---------------------------------------------------------------------------------------

// One record being built, in characters; X and T move the position, and only written characters
// make the record longer.
class Record {
public:
    // Writing past the end pads with blanks from the end to the position first. Writing inside the
    // text overwrites just as many characters as it writes.
    void put(const std::string& s) {
        const int n = char_count(s);
        if (pos_ >= chars_) {
            text_.append(static_cast<std::size_t>(pos_ - chars_), ' ');
            text_ += s;
            chars_ = pos_ + n;
        } else {
            // Overwrite example: the text "ABCDE" at position 1 with "xy" keeps "A", adds "xy" and
            // then characters 4 to 5, "DE", giving "AxyDE".
            text_ = first_chars(text_, pos_) + s + char_range(text_, pos_ + n + 1, chars_);
            chars_ = std::max(chars_, pos_ + n);
        }
        pos_ += n;
    }
    // Skipping adds no blanks by itself. A skip at the end of a record leaves the record shorter.
    void skip(int n) { pos_ += n; }
    // Columns are 1-based, and T0 acts like T1.
    void tab(int column) { pos_ = std::max(column - 1, 0); }
    // Resets the position as well, so the next record starts at its first column.
    std::string take() {
        std::string s = std::move(text_);
        text_.clear();
        chars_ = pos_ = 0;
        return s;
    }

private:
    std::string text_;
    int chars_ = 0;
    int pos_ = 0;
};

class Writer {
public:
    Writer(std::string_view format, std::span<const FormatValue> values) : format_(format), values_(values) {}

    // Replaying an outer group repeats it with its own repeat count. Items before the group are
    // not replayed. For example, "(1X,2(I6,1X))" with five values gives three records: two values,
    // two values, and then one value before output stops.
    std::vector<std::string> run(const std::vector<Item>& items) {
        // Where the format starts again when it is used up with values left: the last group at its
        // outer level, with its repeat count, or the whole format.
        std::size_t restart = 0;
        bool has_data = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].kind == Item::Kind::Group) restart = i;
            has_data = has_data || contains_data(items[i]);
        }
        bool more = walk(items, 0);
        while (more && next_ < values_.size()) {
            // Without this check a format such as "('x')" given values would start new records
            // forever.
            if (!has_data) bad_format(format_, "no descriptor for the values");
            end_record();
            const std::size_t before = next_;
            more = walk(items, restart);
            // A replayed part that takes no values would also loop. "(I6,(1X))" with two values
            // ends here, because the group (1X) consumes nothing.
            if (more && next_ == before) bad_format(format_, "no descriptor for the values");
        }
        // The last record is always ended, so "(A)" with no values still yields one empty record.
        end_record();
        return std::move(records_);
    }

private:
    static bool contains_data(const Item& it) {
        if (it.kind == Item::Kind::Data) return true;
        return std::any_of(it.children.begin(), it.children.end(), contains_data);
    }

    void end_record() { records_.push_back(record_.take()); }

    // False when a data descriptor finds no value left: the output ends there.
    bool walk(const std::vector<Item>& items, std::size_t from) {
        for (std::size_t i = from; i < items.size(); ++i) {
            const Item& it = items[i];
            switch (it.kind) {
            case Item::Kind::Group:
                for (int r = 0; r < it.repeat; ++r) {
                    if (!walk(it.children, 0)) return false;
                }
                break;
            case Item::Kind::Data:
                for (int r = 0; r < it.repeat; ++r) {
                    // Returning false here also unwinds every enclosing group, so nothing after
                    // this point is written.
                    if (next_ >= values_.size()) return false;
                    record_.put(field(it, values_[next_++]));
                }
                break;
            case Item::Kind::Literal: record_.put(it.text); break;
            case Item::Kind::Skip: record_.skip(it.n); break;
            case Item::Kind::Tab: record_.tab(it.n); break;
            case Item::Kind::Scale: scale_ = it.n; break;
            case Item::Kind::Slash:
                for (int r = 0; r < it.repeat; ++r) end_record();
                break;
            }
        }
        return true;
    }

    // The value's type is tested first and then the letter. G accepts all three kinds of value. An
    // integer under G ignores any ".m".
    std::string field(const Item& it, const FormatValue& value) {
        const char letter = it.letter;
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            if (letter == 'A' || letter == 'G') return text_field(*text, it.w);
            mismatch(it, "a text");
        }
        if (const auto* i = std::get_if<int32_t>(&value)) {
            if (letter == 'I') return integer_field(*i, it.w, it.m);
            if (letter == 'G') return integer_field(*i, it.w);
            mismatch(it, "an integer");
        }
        // A float is widened to double, so the same formatting routines serve both precisions.
        const double v = std::holds_alternative<float>(value) ? static_cast<double>(std::get<float>(value)) : std::get<double>(value);
        switch (letter) {
        case 'F': return fixed_field(v, it.w, it.d);
        case 'E':
        case 'D':
            check_scale(it);
            return exponent_field(v, it.w, it.d, it.e, scale_, letter);
        case 'G':
            check_scale(it);
            return general_field(v, it.w, it.d, it.e, scale_);
        default: mismatch(it, "a real");
        }
    }

    // The scale factor k must satisfy -d < k < d+2. D24.15 accepts k from -14 to 16. The check
    // runs for E, D and G, but not for F.
    void check_scale(const Item& it) const {
        if (scale_ <= -it.d || scale_ >= it.d + 2) {
            bad_format(format_, "scale factor " + std::to_string(scale_) + " does not suit " + std::string(1, it.letter) +
                                    std::to_string(it.w) + "." + std::to_string(it.d));
        }
    }

    // next_ has already been advanced past the failing value, so the number in the message is that
    // value's 1-based position.
    [[noreturn]] void mismatch(const Item& it, const char* what) const {
        bad_format(format_, std::string(what) + " value for the descriptor " + std::string(1, it.letter) +
                                " (value " + std::to_string(next_) + ")");
    }

    std::string_view format_;
    std::span<const FormatValue> values_;
    std::size_t next_ = 0;
    int scale_ = 0;
    Record record_;
    std::vector<std::string> records_;
};

std::string free_form_of(const FormatValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) return std::string(v);
            else return free_form(v);
        },
        value);
}

// True for an empty format or one made only of blanks and tabs.
bool is_free_format(std::string_view format) { return format.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

// The whole format is parsed before any value is looked at, so a malformed format fails even when
// no value would reach the bad part.
std::vector<std::string> apply_format(std::string_view format, std::span<const FormatValue> values) {
    const std::vector<Item> items = Parser(format).parse();
    return Writer(format, values).run(items);
}

// These widths and digit counts give the free forms described with the declarations: 12 positions,
// 15 characters with 7 digits, and 25 characters with 16 digits, all with a scale factor of 0.
std::string free_form(int32_t v) { return integer_field(v, 12); }
std::string free_form(float v) { return general_field(static_cast<double>(v), 15, 7, -1, 0); }
std::string free_form(double v) { return general_field(v, 25, 16, -1, 0); }

// run() always ends at least one record, so front() has a record to return. Records after the
// first are dropped. When report_io_failure returns, out stays empty and the text is set to all
// blanks.
void FORMAT_TO_TEXT(std::string& text, int length, std::string_view format, std::initializer_list<FormatValue> values) {
    std::string out;
    if (is_free_format(format)) {
        for (const FormatValue& v : values) out += free_form_of(v);
    } else {
        try {
            const std::vector<std::string> records = apply_format(format, std::span(values.begin(), values.size()));
            out = records.front();
        } catch (const std::invalid_argument& e) {
            report_io_failure(std::string("FORMAT_TO_TEXT: ") + e.what());
        }
    }
    text = fit(out, length);
}

// A format or value error is caught before write_records is called, so a failing call writes none
// of its records. finish() then applies the usual iostat rules to the result.
void UNIT_WRITE_FORMATTED(int32_t unit, std::string_view format, std::span<const FormatValue> values, int* iostat) {
    IoResult result;
    try {
        const std::vector<std::string> records = apply_format(format, values);
        result = write_records(unit, records);
    } catch (const std::invalid_argument& e) {
        result = io_error(e.what());
    }
    finish(result, iostat, "UNIT_WRITE_FORMATTED", unit);
}

void UNIT_WRITE_FORMATTED(int32_t unit, std::string_view format, std::initializer_list<FormatValue> values, int* iostat) {
    UNIT_WRITE_FORMATTED(unit, format, std::span(values.begin(), values.size()), iostat);
}

void UNIT_WRITE_LIST(int32_t unit, std::initializer_list<FormatValue> values, int* iostat) {
    UNIT_WRITE_LIST(unit, std::span<const FormatValue>(values.begin(), values.size()), iostat);
}

// Always exactly one record: a leading blank followed by each value's free form, with no
// separators between values.
void UNIT_WRITE_LIST(int32_t unit, std::span<const FormatValue> values, int* iostat) {
    std::string record = " ";
    for (const FormatValue& v : values) record += free_form_of(v);
    const std::string records[] = {record};
    finish(write_records(unit, records), iostat, "UNIT_WRITE_LIST", unit);
}

}  // namespace core

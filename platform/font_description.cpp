/*
 * Parses the FONT_SPEC option text into a FontSpec and maps a requested typeface to the installed
 * family that serves it. The parser walks the text one letter at a time: blanks, tabs and NULs are
 * skipped, each letter sets a field, and letters that take a value read it right after the letter.
 * Any unknown letter or malformed value rejects the whole text.
 */
#include "platform/font_description.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads the digits after an option letter; false when there are none or the number is absurd.
bool read_number(std::string_view spec, std::size_t& i, int& value) {
    std::size_t start = i;
    long long v = 0;
    while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i]))) {
        v = v * 10 + (spec[i] - '0');
        // The limit of 10000 keeps the value well inside int. For example, "h99999" fails as soon
        // as the fifth digit pushes it past the limit.
        if (v > 10000) return false;
        ++i;
    }
    if (i == start) return false;
    value = static_cast<int>(v);
    return true;
}

constexpr int kMaxFace = 31;  // "under 32 characters"

}  // namespace

std::optional<FontSpec> parse_font_spec(std::string_view spec) {
    FontSpec f;
    bool any = false;
    std::size_t i = 0;
    while (i < spec.size()) {
        // The letter is lowered here, so "H12" and "h12" are the same option; face names and
        // digits are read from spec as written.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(spec[i])));
        if (c == ' ' || c == '\t' || c == '\0') {
            ++i;
            continue;
        }
        ++i;
        any = true;
        switch (c) {
        case 't': {
            // The quote must follow the 't' at once. The face runs to the next quote, so a face
            // cannot contain a quote.
            if (i >= spec.size() || spec[i] != '\'') return std::nullopt;
            const std::size_t close = spec.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            f.face = std::string(spec.substr(i + 1, close - i - 1));
            // An empty face ("t''") is rejected as well as one over 31 characters.
            if (f.face.empty() || f.face.size() > kMaxFace) return std::nullopt;
            i = close + 1;
            break;
        }
        case 'h':
            if (!read_number(spec, i, f.height)) return std::nullopt;
            break;
        case 'w':
            if (!read_number(spec, i, f.width)) return std::nullopt;
            break;
        case 'n':
            // "n0" is rejected, since font numbers start at 1 and 0 means "not given".
            if (!read_number(spec, i, f.number) || f.number == 0) return std::nullopt;
            break;
        case 'b': f.best_fit = true; break;
        case 'e': f.bold = true; break;
        case 'i': f.italic = true; break;
        case 'u': f.underline = true; break;
        case 'f': f.pitch = FontSpec::Pitch::Fixed; break;
        case 'p': f.pitch = FontSpec::Pitch::Proportional; break;
        case 'r': f.kind = FontSpec::Kind::Raster; break;
        case 'v': f.kind = FontSpec::Kind::Vector; break;
        default: return std::nullopt;
        }
    }
    // A text of blanks only, or an empty one, is not a spec.
    if (!any) return std::nullopt;
    return f;
}

std::string stand_in_family(std::string_view face) {
    std::string name = lower(face);
    constexpr std::string_view greek = " greek";
    // The suffix is cut only when something comes before it, so "Arial Greek" becomes "arial"
    // while " greek" alone stays.
    if (name.size() > greek.size() && name.ends_with(greek)) name.resize(name.size() - greek.size());
    static const std::array<std::pair<std::string_view, std::string_view>, 3> stand_ins{{
        {"arial", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
    }};
    for (const auto& [from, to] : stand_ins)
        if (name == from) return std::string(to);
    // Without the " Greek" suffix, in the spelling given.
    return std::string(face.substr(0, name.size()));
}

}  // namespace platform

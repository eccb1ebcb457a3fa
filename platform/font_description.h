#pragma once
// The FONT_SPEC grammar: a text of option letters, case ignored, blanks between options allowed.
//   t'face'  typeface, the whole name (under 32 characters), compared without regard to case
//   hN       cell height in pixels          wN  average character width in pixels
//   b        best fit (nearest font when none matches; not bold)
//   e bold   i italic   u underline   f fixed / p proportional only   r raster / v vector only
//   nN       font number in the font list
// Qt-free, so that the grammar can be tested on its own.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FontSpec {
    enum class Pitch { Any, Fixed, Proportional };
    enum class Kind { Any, Raster, Vector };
    std::string face;  // as written, empty when not given
    int height = 0;    // 0 when not given
    int width = 0;
    bool best_fit = false, bold = false, italic = false, underline = false;
    Pitch pitch = Pitch::Any;
    Kind kind = Kind::Any;
    int number = 0;  // 0 when not given
};

// nullopt when the text breaks the grammar (unknown letter, missing number, unclosed or too long
// face, empty spec).
std::optional<FontSpec> parse_font_spec(std::string_view spec);

// The installed family that stands in for a face: "X Greek" is face X; Arial, Times New Roman and
// Courier New are served by their metric-compatible Liberation families. Other names unchanged.
std::string stand_in_family(std::string_view face);

}  // namespace platform

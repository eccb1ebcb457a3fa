/*
 * Tests font specification strings in two steps. parse_font_spec turns spec text into a FontSpec
 * holding face, sizes, style flags, pitch, kind and number, or returns nothing for malformed text.
 * CHOOSE_FONT applies a spec to the installed fonts, and QUERY_FONT_METRICS reports which family,
 * height, width and style were actually picked. Tests that choose or measure fonts must first
 * start the testing layer, open a window and call LOAD_FONT_LIST, in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/automation.h"
#include "platform/core/window_ops.h"
#include "platform/font_description.h"
#include "tests/platform/test_layer.h"

namespace {

using platform::FontSpec;

// One row of the parse table: the spec, whether it parses, and the fields expected when it does;
// fields of refused rows are never compared.
struct ParseCase {
    std::string spec;
    bool valid;
    std::string face;
    int height, width;
    bool best_fit, bold, italic, underline;
    FontSpec::Pitch pitch;
    FontSpec::Kind kind;
    int number;
};

TEST(FontSpecGrammar, ParsesEveryOption) {
    using P = FontSpec::Pitch;
    using K = FontSpec::Kind;
    // In "t'Arial Greek'h22w10b" the quoted text is the face, h and w give 22 and 10, and b sets
    // best_fit; uppercase letters and E, I, U for bold, italic, underline parse too, as do
    // trailing spaces. Refused: no closing quote, an empty face, an unquoted face, a 32-character
    // face, h without digits, an oversized height, n0 and an unknown letter.
    const ParseCase cases[] = {
        {"t'Arial Greek'h22w10b", true, "Arial Greek", 22, 10, true, false, false, false, P::Any, K::Any, 0},
        {"t'Times New Roman Greek'h18w7b", true, "Times New Roman Greek", 18, 7, true, false, false, false, P::Any, K::Any, 0},
        {"t'Arial Greek'h15b   ", true, "Arial Greek", 15, 0, true, false, false, false, P::Any, K::Any, 0},
        {"T'courier new'H12EIU", true, "courier new", 12, 0, false, true, true, true, P::Any, K::Any, 0},
        {"t'Arial'f", true, "Arial", 0, 0, false, false, false, false, P::Fixed, K::Any, 0},
        {"t'Arial'p r", true, "Arial", 0, 0, false, false, false, false, P::Proportional, K::Raster, 0},
        {"vn3", true, "", 0, 0, false, false, false, false, P::Any, K::Vector, 3},
        {"", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"t'Arial", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"t''", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"tArial", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"t'A face name of thirty-two chars!'", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"h", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"h99999999999", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"n0", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
        {"t'Arial'x", false, "", 0, 0, false, false, false, false, P::Any, K::Any, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        const auto f = platform::parse_font_spec(c.spec);
        // ASSERT stops the case before f is dereferenced when validity differs.
        ASSERT_EQ(f.has_value(), c.valid);
        if (!f) continue;
        EXPECT_EQ(f->face, c.face);
        EXPECT_EQ(f->height, c.height);
        EXPECT_EQ(f->width, c.width);
        EXPECT_EQ(f->best_fit, c.best_fit);
        EXPECT_EQ(f->bold, c.bold);
        EXPECT_EQ(f->italic, c.italic);
        EXPECT_EQ(f->underline, c.underline);
        EXPECT_EQ(f->pitch, c.pitch);
        EXPECT_EQ(f->kind, c.kind);
        EXPECT_EQ(f->number, c.number);
    }
}

struct ChooseCase {
    std::string spec;
    bool chosen;          // false: -1 and the previous font stays
    std::string family;   // installed family drawn with
    int height;           // cell height wanted (0: not checked)
    int average_width;    // 0: not checked
    bool fixed, bold, italic;
};

// CHOOSE_FONT on the installed fonts: the stand-ins, sizes, styles and refusals.
TEST(FontSpecGrammar, ChoosesInstalledStandIns) {
    // Each choosing test restarts the layer and opens its own window so the font list loads
    // against a live surface.
    testing_layer::start();
    testing_layer::open_window(30);
    ASSERT_GT(win::LOAD_FONT_LIST(), 0);
    // Pitch and kind options constrain the match: "t'Courier New'p" asks a monospaced face for
    // proportional pitch and is refused, while adding b lets another family serve. f on Arial and
    // r are refused likewise.
    const ChooseCase cases[] = {
        {"t'Arial Greek'h22w10b", true, "Liberation Sans", 22, 10, false, false, false},
        {"t'Arial Greek'h16w7b", true, "Liberation Sans", 16, 7, false, false, false},
        {"t'Times New Roman Greek'h18w7b", true, "Liberation Serif", 18, 7, false, false, false},
        {"t'Courier New Greek'h15", true, "Liberation Mono", 15, 0, true, false, false},
        {"t'arial greek'h21w9i", true, "Liberation Sans", 21, 9, false, false, true},
        {"t'Arial Greek'h15e", true, "Liberation Sans", 15, 0, false, true, false},
        {"t'DejaVu Sans'h12", true, "DejaVu Sans", 12, 0, false, false, false},
        {"t'Courier New'p", false, "", 0, 0, false, false, false},
        {"t'Courier New'pb", true, "Liberation Sans", 0, 0, false, false, false},
        {"t'Arial'f", false, "", 0, 0, false, false, false},
        {"t'No Such Face'h12", false, "", 0, 0, false, false, false},
        {"t'Arial'r", false, "", 0, 0, false, false, false},
        {"t'Arial", false, "", 0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        // DejaVu Serif is selected first, so a refused spec is recognised by that face still being
        // reported.
        ASSERT_GT(win::CHOOSE_FONT("t'DejaVu Serif'h10"), 0);
        const int32_t number = win::CHOOSE_FONT(c.spec);
        win::FONT_METRICS m;
        ASSERT_EQ(win::QUERY_FONT_METRICS(m), 0);
        if (!c.chosen) {
            EXPECT_EQ(number, -1);
            EXPECT_EQ(m.face_name.substr(0, 12), "DejaVu Serif");  // the previous font stays
            continue;
        }
        EXPECT_GE(number, 1);
        EXPECT_EQ(m.face_name.substr(0, c.family.size()), c.family);
        // face_name is a fixed 32-character field, so families are compared by prefix only.
        EXPECT_EQ(m.face_name.size(), 32u);
        if (c.height) {
            // The chosen height may fall up to 2 pixels short: for h22, heights 20 to 22 pass.
            EXPECT_LE(m.pixel_height, c.height);
            EXPECT_GE(m.pixel_height, c.height - 2);
        }
        if (c.average_width) {
            EXPECT_EQ(m.average_width, c.average_width);
        }
        // Only a fixed-pitch choice reports a positive pixel_width; proportional fonts report zero
        // or less.
        EXPECT_EQ(m.pixel_width > 0, c.fixed);
        EXPECT_EQ(m.bold, c.bold);
        EXPECT_EQ(m.italic, c.italic);
    }
    // The best-fit option finds something for an unknown face.
    EXPECT_GE(win::CHOOSE_FONT("t'No Such Face'h12b"), 1);
}

// A wider average width makes wider text, as the width option stretches the font.
TEST(FontSpecGrammar, AverageWidthStretchesText) {
    testing_layer::start();
    testing_layer::open_window(31);
    win::LOAD_FONT_LIST();
    win::CHOOSE_FONT("t'Arial Greek'h22w8");
    const int narrow = win::MEASURE_TEXT("Ειδικές Εφαρμογές");
    win::CHOOSE_FONT("t'Arial Greek'h22w12");
    const int wide = win::MEASURE_TEXT("Ειδικές Εφαρμογές");
    // Going from w8 to w12 must widen the same text by more than 30 percent: a narrow width of 200
    // needs a wide width above 260.
    EXPECT_GT(wide, narrow * 13 / 10);
    // Empty text measures zero whatever the font.
    EXPECT_EQ(win::MEASURE_TEXT(""), 0);
}

}  // namespace

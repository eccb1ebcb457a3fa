/*
 * Draws a chart's frame furniture through the win layer. SETUP_CHART_WINDOW checks the viewport
 * against the window, fills it with the background colour and maps world coordinates
 * 0..CHART_WIDTH by 0..CHART_HEIGHT onto it. Lines, circles and text are then placed in those
 * world units, with pixel_scale giving the world units per pixel (SX, SY) that the text routines
 * need to convert measured pixel sizes. Line types 1 to 10 choose a dash mask, and types 6 to 10
 * add offset copies to draw a thick line. Text is centred or side-aligned within a band, either
 * flat or turned upward, and a font that refuses the turn gets its text stacked one character at a
 * time.
 */
#include "charting/chart_window.h"

#include <array>
#include <cmath>

#include "platform/core/fixed_text.h"
#include "platform/core/window_ops.h"

namespace charting {
namespace {

// The distance, in world units, between a thick line and each of its two extra copies.
constexpr double kThickOffset = 16.0;
constexpr int kFontSpecLength = 50;

// Each style pairs a 16-bit dash mask with whether the line is drawn thick.
struct LineStyle {
    uint16_t mask;
    bool thick;
};
// Line types 1..10.
constexpr std::array<LineStyle, 10> kLineStyles{{
    {0xFFFF, false}, {0xEEEE, false}, {0xECEC, false}, {0xECCC, false}, {0xAAAA, false},
    {0xFFFF, true}, {0xEEEE, true}, {0xECEC, true}, {0xECCC, true}, {0xAAAA, true},
}};

// The font specs, blank-padded to 50 characters as they are passed.
const std::array<std::string, 6>& font_specs() {
    // Built on the first call and reused afterwards.
    static const std::array<std::string, 6> specs{
        core::fit("t'Courier New Greek'h24w10b", kFontSpecLength),
        core::fit("t'Courier New Greek'h20w9b", kFontSpecLength),
        core::fit("t'Times New Roman Greek'h26w11b", kFontSpecLength),
        core::fit("t'Times New Roman Greek'h16w8b", kFontSpecLength),
        core::fit("t'Arial Greek'h24w12b", kFontSpecLength),
        core::fit("t'Arial Greek'h14w6b", kFontSpecLength),
    };
    return specs;
}

// The rotated text's placement, shared by the centred and the side forms: the pen goes to
// (x, lower end of the text) and the text runs upward from there, or stacks downward from its top.
void draw_upward(float SY, double x, double YA, double YB, std::string_view text, bool stacked) {
    const int32_t length = CHART_TEXT_EXTENT(text, stacked);
    // The pen sits half the text's length, in world units, beyond the band's midpoint: with YA 0,
    // YB 1000, a 100-pixel text and SY 2, y = (1000 + 200) / 2 = 600. Stacked text instead starts
    // a full length lower, at 400.
    double y = YA + ((YB - YA) + length * static_cast<double>(SY)) / 2.0;
    win::MOVE_PEN_WC(x, y);
    if (!stacked) {
        win::DRAW_TEXT(text);
    } else {
        y -= length * static_cast<double>(SY);
        win::MOVE_PEN_WC(x, y);
        DRAW_STACKED_TEXT(text);
    }
    // Resetting the angle in both branches, including the stacked one where the turn failed, keeps
    // later text flat.
    win::SET_TEXT_ANGLE(0);
}

// Sets the text angle to 900; true when the current font cannot be rotated (the text is stacked).
bool turn_upward() {
    win::SET_TEXT_ANGLE(900);
    // A nonzero status right after the angle request is taken to mean that rotation is not
    // available.
    return win::GET_GRAPHICS_STATUS() != 0;
}

}  // namespace

PixelScale pixel_scale(const CHART_RECORD& CHART) {
    // Viewport bounds count inclusively, so X1 0 and X2 639 give 640 pixels; the 64-bit
    // subtraction cannot overflow.
    const auto width = static_cast<float>(static_cast<int64_t>(CHART.VIEWPORT_X2) - CHART.VIEWPORT_X1 + 1);
    const auto height = static_cast<float>(static_cast<int64_t>(CHART.VIEWPORT_Y2) - CHART.VIEWPORT_Y1 + 1);
    return {static_cast<float>(CHART_WIDTH) / width, static_cast<float>(CHART_HEIGHT) / height};
}

bool RESET_WINDOW_LAYOUT() {
    win::WINDOW_LAYOUT layout;  // every number -1, the title empty
    return win::SET_WINDOW_LAYOUT(layout);
}

bool SETUP_CHART_WINDOW(const CHART_RECORD& CHART) {
    // The default layout is restored only before the first frame; later frames keep whatever
    // layout is in place.
    if (CHART.DEFAULT_LAYOUT_FIRST && CHART.FRAMES_DRAWN == 0 && !RESET_WINDOW_LAYOUT()) return false;
    win::WINDOW_LAYOUT layout;
    if (!win::GET_WINDOW_LAYOUT(layout)) return false;
    const int32_t x1 = CHART.VIEWPORT_X1, y1 = CHART.VIEWPORT_Y1, x2 = CHART.VIEWPORT_X2, y2 = CHART.VIEWPORT_Y2;
    // The viewport has to fit inside the window's current size, with no negative corner.
    if (y2 > layout.height || x2 > layout.width || x1 < 0 || y1 < 0) return false;
    // A viewport turned inside out has no size to map the chart onto.
    if (x2 < x1 || y2 < y1) return false;
    win::DEFINE_VIEWPORT(x1, y1, x2, y2);
    win::CLEAR_WINDOW(1);
    win::APPLY_LINE_MASK(0xFFFF);
    win::APPLY_FILL_MASK({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    win::SET_DRAW_COLOUR(CHART.BACKGROUND_COLOUR);
    // The whole viewport, in pixels counted from its own top-left corner.
    win::DRAW_RECT_PIXELS(win::SHAPE_FILL, 0, 0, x2 - x1, y2 - y1);
    win::SET_DRAW_COLOUR(CHART.CHART_COLOUR);
    // From here on, drawing is in chart world units and the chart colour is current.
    win::MAP_WINDOW_COORDS(false, 0.0, 0.0, CHART_WIDTH, CHART_HEIGHT);
    return true;
}

bool SET_LINE_STYLE(int32_t LINE_TYPE) {
    // An out-of-range type leaves the previous mask in force and reports thin.
    if (LINE_TYPE < 1 || LINE_TYPE > static_cast<int32_t>(kLineStyles.size())) return false;
    const LineStyle& style = kLineStyles[static_cast<std::size_t>(LINE_TYPE - 1)];
    win::APPLY_LINE_MASK(style.mask);
    return style.thick;
}

void DRAW_STYLED_LINE(int32_t LINE_TYPE, double X1, double Y1, double X2, double Y2) {
    const bool thick = SET_LINE_STYLE(LINE_TYPE);
    win::MOVE_PEN_WC(X1, Y1);
    win::DRAW_LINE_TO_WC(X2, Y2);
    if (!thick) return;
    // Steep or vertical lines get their copies shifted in x and flatter ones in y; for example,
    // (0,0)-(10,100) shifts in x, and a single point shifts in y.
    const bool shift_in_x = Y1 != Y2 && (X1 == X2 || std::fabs(Y2 - Y1) > std::fabs(X2 - X1));
    for (const double d : {kThickOffset, -kThickOffset}) {
        const double dx = shift_in_x ? d : 0.0, dy = shift_in_x ? 0.0 : d;
        win::MOVE_PEN_WC(X1 + dx, Y1 + dy);
        win::DRAW_LINE_TO_WC(X2 + dx, Y2 + dy);
    }
}

void DRAW_STYLED_CIRCLE(double CX, double CY, double R, int32_t LINE_TYPE, int32_t CONTROL) {
    const bool thick = SET_LINE_STYLE(LINE_TYPE);
    win::DRAW_ELLIPSE(CONTROL, CX - R, CY - R, CX + R, CY + R);
    if (thick) {
        // Unlike a line, a thick circle adds only one outer ring, 16 units wider in radius.
        const double r = R + kThickOffset;
        win::DRAW_ELLIPSE(CONTROL, CX - r, CY - r, CX + r, CY + r);
    }
}

void MOVE_TO_CHART_POINT(double X, double Y) { win::MOVE_PEN_WC(X, Y); }

std::string_view chart_font_spec(int32_t FONT_INDEX) {
    const auto& specs = font_specs();
    const bool known = FONT_INDEX >= 1 && FONT_INDEX <= static_cast<int32_t>(specs.size());
    // An unknown index falls back to the first spec.
    return specs[known ? static_cast<std::size_t>(FONT_INDEX - 1) : 0];
}

int32_t SELECT_CHART_FONT(int32_t FONT_INDEX) { return win::CHOOSE_FONT(chart_font_spec(FONT_INDEX)); }

int32_t CHART_TEXT_HEIGHT() {
    win::FONT_METRICS m;
    win::QUERY_FONT_METRICS(m);
    // For font type 0 the height is returned as it is, even 0; other types fall back to 16 when it
    // is not positive.
    if (m.type == 0) return m.pixel_height;
    return m.pixel_height > 0 ? m.pixel_height : 16;
}

int32_t CHART_TEXT_EXTENT(std::string_view TEXT, bool STACKED) {
    if (!STACKED) return win::MEASURE_TEXT(TEXT);
    win::FONT_METRICS m;
    win::QUERY_FONT_METRICS(m);
    // The stacked extent is the character count after trailing blanks are dropped, times the pixel
    // height: "Year  " at height 20 gives 4 × 20 = 80.
    return core::char_count(core::trim_right(TEXT)) * m.pixel_height;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void DRAW_CENTRED_TEXT(float SX, float SY, double XA, double XB, double YA, double YB, std::string_view TEXT) {
    const std::string_view text = trimmed(TEXT);
    const double w = win::MEASURE_TEXT(text) * static_cast<double>(SX);
    // Width is measured in pixels and scaled by SX: with XA 0, XB 1000 and a width of 200, x =
    // 400. Vertical placement is left to DRAW_SIDE_TEXT with left alignment.
    const double x = XA + ((XB - XA) - w) / 2.0;
    DRAW_SIDE_TEXT(SX, SY, x, false, YA, YB, text);
}

void DRAW_SIDE_TEXT(float SX, float SY, double X, bool RIGHT_ALIGN, double YA, double YB, std::string_view TEXT) {
    const std::string_view text = trimmed(TEXT);
    const double x = RIGHT_ALIGN ? X - win::MEASURE_TEXT(text) * static_cast<double>(SX) : X;
    const double h = CHART_TEXT_HEIGHT() * static_cast<double>(SY);
    // The pen goes to YA plus half the room that is left once the scaled text height h is taken
    // from the band.
    const double y = YA + ((YB - YA) - h) / 2.0;
    win::MOVE_PEN_WC(x, y);
    win::DRAW_TEXT(text);
}

void DRAW_VERTICAL_TEXT(float SX, float SY, double XA, double XB, double YA, double YB, std::string_view TEXT) {
    const std::string_view text = trimmed(TEXT);
    const bool stacked = turn_upward();
    const double h = CHART_TEXT_HEIGHT() * static_cast<double>(SX);  // the rotated text's height lies across
    // The rotated text's height, scaled by SX, is centred across the band XA..XB.
    draw_upward(SY, XA + ((XB - XA) - h) / 2.0, YA, YB, text, stacked);
}

void DRAW_VERTICAL_SIDE_TEXT(float SX, float SY, double X, bool RIGHT_ALIGN, double YA, double YB,
                             std::string_view TEXT) {
    const std::string_view text = trimmed(TEXT);
    const bool stacked = turn_upward();
    const double h = CHART_TEXT_HEIGHT() * static_cast<double>(SX);
    // With right alignment, the rotated text's far side ends at X.
    draw_upward(SY, RIGHT_ALIGN ? X - h : X, YA, YB, text, stacked);
}

void DRAW_STACKED_TEXT(std::string_view TEXT) {
    // Works in pixels, starting from wherever the pen already is.
    const win::XY start = win::GET_PEN();
    win::FONT_METRICS m;
    win::QUERY_FONT_METRICS(m);
    int32_t y = start.y;
    const int count = core::char_count(TEXT);
    for (int i = 1; i <= count; ++i) {
        const std::string c = core::char_range(TEXT, i, i);
        // Each character is centred in the font's cell width: a cell 10 wide and a character 6
        // wide give an offset of 2.
        const int32_t x = start.x + (m.pixel_width - win::MEASURE_TEXT(c)) / 2;
        win::MOVE_PEN(x, y);
        win::DRAW_TEXT(c);
        y += m.pixel_height;
    }
    // The pen ends one line below the last character, back at the starting x.
    win::MOVE_PEN(start.x, y);
}

}  // namespace charting

#pragma once
// Fonts chosen by FONT_SPEC, cached by spec. Internal to `platform`.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QRect>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A text laid out in a font once: its glyphs, placed with the baseline at y = 0 and the text's start
// at x = 0, and its advance in pixels (what MEASURE_TEXT gives). Drawn upright for the first time,
// it also keeps the pixels it set, as runs along rows relative to the top-left corner of its box,
// so that later it is drawn by setting them again: the same pixels, since fonts are drawn without
// antialiasing (a text whose drawing is not all or nothing per pixel is never kept that way).
struct PixelRun {
    int16_t y, x, length;
};
struct ShapedText {
    QList<QGlyphRun> runs;
    int advance = 0;
    enum class Pixels : uint8_t { Unknown, Kept, NotKept } pixels = Pixels::Unknown;
    std::vector<PixelRun> pixel_runs;
};

struct LoadedFont {
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;  // of `font`, made once
    QString family;
    std::string family_name;  // the same, UTF-8
    std::string face;  // as the FONT_SPEC named it
    int32_t number = 0;
    int cell_height = 0;
    int ascent = 0;
    int average_width = 0;
    bool fixed = false;

    // The text as drawn and measured in this font, shaped the first time and kept (a bounded number
    // of texts per font). GUI thread only.
    ShapedText& shaped(std::string_view utf8) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>> shaped_;
    // The keys of shaped_ (the map's nodes stay where they are) in the order they came, oldest at
    // oldest_ once the limit is reached.
    mutable std::vector<std::string_view> order_;
    mutable std::size_t oldest_ = 0;
};

// Draws a shaped text in the font with the top-left corner of its box at `at` (surface pixels),
// rotated by `angle` tenths of a degree about that corner, clipped to `clip`.
void draw_shaped_text(QImage& image, const QRect& clip, QPoint at, int32_t angle, QRgb colour, const LoadedFont& font,
                      ShapedText& text);

// Declares a typeface unable to rotate (as a raster font would be).
void set_unrotatable(const std::string& face);
bool rotatable(const LoadedFont& font);

}  // namespace platform

#pragma once
// Fonts chosen by FONT_SPEC, cached by spec. Internal to `platform`.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A text laid out in a font once: its glyphs, placed with the baseline at y = 0 and the text's start
// at x = 0, and its advance in pixels (what MEASURE_TEXT gives).
struct ShapedText {
    QList<QGlyphRun> runs;
    int advance = 0;
};

struct LoadedFont {
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;  // of `font`, made once
    QString family;
    std::string face;  // as the FONT_SPEC named it
    int32_t number = 0;
    int cell_height = 0;
    int ascent = 0;
    int average_width = 0;
    bool fixed = false;

    // The text as drawn and measured in this font, shaped the first time and kept (a bounded number
    // of texts per font). GUI thread only.
    const ShapedText& shaped(const QString& text) const;

private:
    mutable QHash<QString, ShapedText> shaped_;
};

// Declares a typeface unable to rotate (as a raster font would be).
void set_unrotatable(const std::string& face);
bool rotatable(const LoadedFont& font);

}  // namespace platform

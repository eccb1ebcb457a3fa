#pragma once
// Fonts chosen by FONT_SPEC, cached by spec. Internal to `platform`.

#include <QFont>
#include <QString>

#include <cstdint>
#include <string>

namespace platform {

struct LoadedFont {
    QFont font;
    QString family;
    std::string face;  // as the FONT_SPEC named it
    int32_t number = 0;
    int cell_height = 0;
    int ascent = 0;
    int average_width = 0;
    bool fixed = false;
};

// Declares a typeface unable to rotate (as a raster font would be).
void set_unrotatable(const std::string& face);
bool rotatable(const LoadedFont& font);

}  // namespace platform

#pragma once
// Internal helpers of the drawing operations, shared with the text drawing.

#include <QColor>
#include <QPoint>

#include <cstdint>

namespace platform {

class ChildWindow;

int32_t rgb_value(QRgb colour);  // red + 256 * green + 65536 * blue
QRgb from_rgb_value(int32_t rgb);
// Surface pixel of a viewport pixel.
QPoint surface_point(const ChildWindow& w, QPoint viewport_pixel);

}  // namespace platform

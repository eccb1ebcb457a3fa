#pragma once
// Pixel-exact drawing on a surface: one-pixel lines under a 16-bit line mask, and fills under an
// 8 x 8 fill mask, all clipped to a rectangle, without antialiasing. Internal to `platform`.

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

struct LinePen {
    QRgb colour;
    uint16_t mask = 0xffff;  // bit 15 first; clear bits leave pixels unchanged
    int phase = 0;           // position in the mask, carried from segment to segment
};

// Draws the line from a to b (both ends included; `skip_first` leaves out a, the joint of a
// polyline). Returns the number of pixels that fell outside `clip`.
int draw_line(QImage& image, const QRect& clip, QPoint a, QPoint b, LinePen& pen, bool skip_first = false);
// Draws a closed outline through the points. Returns the number of pixels outside `clip`.
int draw_outline(QImage& image, const QRect& clip, const std::vector<QPoint>& points, LinePen& pen);
// Points of an ellipse outline inside the bounding rectangle (corners included).
std::vector<QPoint> ellipse_points(const QRect& box);

// Fills the area: set bits of the mask take `colour`, clear bits `background`; the pattern is
// anchored at the surface's origin.
void fill_area(QImage& image, const QRect& clip, const QPainterPath& area, QRgb colour, QRgb background,
               const std::array<uint8_t, 8>& mask);
void fill_rect(QImage& image, const QRect& clip, const QRect& rect, QRgb colour, QRgb background,
               const std::array<uint8_t, 8>& mask);
// Sets every pixel of the rectangle (clipped to the image) to an opaque colour, on this thread.
void fill_solid(QImage& image, const QRect& rect, QRgb colour);
// A surface of another size: what `from` holds stays where it was (as far as it reaches), the rest
// takes the background. `into` is of the new size, its contents undefined.
void copy_or_fill(QImage& into, const QImage& from, QRgb background);

}  // namespace platform

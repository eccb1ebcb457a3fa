/*
 * Draws one-pixel lines and pattern fills into 32-bit surfaces, pixel-exact and clipped. Lines are
 * written pixel by pixel through a raw pointer: a straight sweep for solid row or column lines,
 * otherwise an integer error walk. The `LinePen` phase carries the 16-bit dash position from one
 * segment to the next, so the outlines built by `draw_outline` from `ellipse_points` or any
 * polygon keep one continuous pattern. Pattern fills go through QPainter with an 8 x 8 brush
 * anchored at the surface origin. Solid fills and resized copies spread one filled row with
 * `fill_row`'s doubling copies.
 */
#include "platform/raster.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace platform {
namespace {

// True only when every bit of all eight rows is set, so the fill can use a plain colour brush with
// no tile.
bool solid(const std::array<uint8_t, 8>& mask) {
    for (uint8_t row : mask)
        if (row != 0xff) return false;
    return true;
}

QBrush pattern_brush(QRgb colour, QRgb background, const std::array<uint8_t, 8>& mask) {
    if (solid(mask)) return QBrush(QColor::fromRgb(colour));
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile.setPixel(x, y, (mask[y] & (0x80 >> x)) ? colour : background);
    return QBrush(tile);
}

}  // namespace

// The returned count covers pixels outside `clip` itself. A pixel inside `clip` but off the image
// is neither written nor counted.
int draw_line(QImage& image, const QRect& clip, QPoint a, QPoint b, LinePen& pen, bool skip_first) {
    const QRect bounds = clip & image.rect();
    // The pixels are written through one pointer (scanLine() would check the image's sharing on
    // every pixel).
    uchar* const bits = bounds.isEmpty() ? nullptr : image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int cl = clip.left(), cr = clip.right(), ct = clip.top(), cb = clip.bottom();
    const int bl = bounds.left(), br = bounds.right(), bt = bounds.top(), bb = bounds.bottom();
    // Assumes 4 bytes per pixel, as `QRgb` is.
    auto put = [&](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = pen.colour; };

    if (pen.mask == 0xffff && (a.x() == b.x() || a.y() == b.y())) {
        // A solid line along a row or a column: the same pixels, in one sweep.
        const int n = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) + 1;
        const int sx = a.x() < b.x() ? 1 : a.x() > b.x() ? -1 : 0;
        const int sy = a.y() < b.y() ? 1 : a.y() > b.y() ? -1 : 0;
        int outside = 0;
        for (int k = skip_first ? 1 : 0; k < n; ++k) {
            const int x = a.x() + k * sx, y = a.y() + k * sy;
            if (x < cl || x > cr || y < ct || y > cb) ++outside;
            else if (x >= bl && x <= br && y >= bt && y <= bb) put(x, y);
        }
        // The phase moves by the pixels visited, as the general walk would, so a dashed segment
        // after this one stays aligned.
        pen.phase += n - (skip_first ? 1 : 0);
        return outside;
    }

    int outside = 0;
    int x = a.x(), y = a.y();
    // dy is kept negative so one error term serves both axes; err = dx + dy is the error of the
    // first pixel.
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    bool first = true;
    for (;;) {
        if (!(first && skip_first)) {
            // Bit 15 is phase 0, wrapping every 16 pixels; mask 0xF0F0 draws phases 0 to 3 and
            // skips 4 to 7. Pixels outside the clip still advance the phase and are counted even
            // under a clear bit.
            const bool on = pen.mask & (0x8000u >> (pen.phase & 15));
            ++pen.phase;
            if (x < cl || x > cr || y < ct || y > cb) {
                ++outside;
            } else if (on && x >= bl && x <= br && y >= bt && y <= bb) {
                put(x, y);
            }
        }
        first = false;
        // Tested after plotting, so both ends are drawn.
        if (x == b.x() && y == b.y()) break;
        const int e2 = 2 * err;
        // Both branches can fire in one step, which gives a diagonal move.
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return outside;
}

int draw_outline(QImage& image, const QRect& clip, const std::vector<QPoint>& points, LinePen& pen) {
    if (points.empty()) return 0;
    int outside = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint& from = points[i];
        // The last segment wraps round to the first point, which closes the outline.
        const QPoint& to = points[(i + 1) % points.size()];
        // A single point becomes a one-pixel line.
        if (points.size() == 1) return draw_line(image, clip, from, from, pen);
        // Each segment after the first skips its start, already drawn as the previous segment's
        // end.
        outside += draw_line(image, clip, from, to, pen, i > 0);
    }
    return outside;
}

std::vector<QPoint> ellipse_points(const QRect& box) {
    const double cx = (box.left() + box.right()) / 2.0, cy = (box.top() + box.bottom()) / 2.0;
    const double rx = (box.right() - box.left()) / 2.0, ry = (box.bottom() - box.top()) / 2.0;
    // The count follows the perimeter estimate pi (rx + ry), with at least 16 points; a box from
    // (0,0) to (20,10) gives rx = 10, ry = 5 and n = ceil(47.12) = 48.
    const int n = std::max(16, static_cast<int>(std::ceil(std::numbers::pi * (rx + ry))));
    std::vector<QPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * std::numbers::pi * i / n;
        const QPoint p(static_cast<int>(std::lround(cx + rx * std::cos(t))),
                       static_cast<int>(std::lround(cy + ry * std::sin(t))));
        // Only a repeat of the point just added is dropped.
        if (points.empty() || points.back() != p) points.push_back(p);
    }
    return points;
}

void fill_area(QImage& image, const QRect& clip, const QPainterPath& area, QRgb colour, QRgb background,
               const std::array<uint8_t, 8>& mask) {
    if (image.isNull()) return;  // no surface (a closed window): nothing to paint on
    QPainter p(&image);
    // Antialiasing is off so edges stay pixel-exact. The brush origin of (0,0) makes neighbouring
    // fills share one pattern grid.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(clip);
    p.setPen(Qt::NoPen);
    p.setBrushOrigin(0, 0);
    p.setBrush(pattern_brush(colour, background, mask));
    p.drawPath(area);
}

namespace {

// Sets `n` pixels from `row` on to `colour`: a few one by one, the rest copied in doubling blocks
// (the library's copy is far faster than a loop, above all in an instrumented build).
void fill_row(QRgb* row, std::size_t n, QRgb colour) {
    if (n == 0) return;
    row[0] = colour;
    std::size_t done = 1;
    while (done < n) {
        // For example, n = 10 copies blocks of 1, 2 and 4, then min(8, 2) = 2, ending at exactly
        // 10.
        const std::size_t block = std::min(done, n - done);
        std::memcpy(row + done, row, block * sizeof(QRgb));
        done += block;
    }
}

}  // namespace

void copy_or_fill(QImage& into, const QImage& from, QRgb background) {
    const int width = into.width(), height = into.height();
    // For example, from 100 x 50 into 80 x 70: rows 0 to 49 copy 80 pixels and fill none, and rows
    // 50 to 69 are background.
    const int keep_w = std::min(width, from.width()), keep_h = std::min(height, from.height());
    const QRgb* blank = nullptr;  // a row of background, once filled
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(into.scanLine(y));
        if (y < keep_h) {
            std::memcpy(row, from.constScanLine(y), static_cast<std::size_t>(keep_w) * sizeof(QRgb));
            // The part of the row to the right of the kept width.
            fill_row(row + keep_w, static_cast<std::size_t>(width - keep_w), background);
        } else if (blank != nullptr) {
            std::memcpy(row, blank, static_cast<std::size_t>(width) * sizeof(QRgb));
        } else {
            fill_row(row, static_cast<std::size_t>(width), background);
            // Later background rows copy this finished row instead of filling again.
            blank = row;
        }
    }
}

void fill_solid(QImage& image, const QRect& rect, QRgb colour) {
    const QRect r = rect & image.rect();
    if (r.isEmpty()) return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto width = static_cast<std::size_t>(r.width());
    const QRgb* first = nullptr;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // `rect` is already clipped to the image, so the row pointer stays inside the pixels.
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
        if (first == nullptr) {
            fill_row(row, width, colour);
            first = row;
        } else {
            std::memcpy(row, first, width * sizeof(QRgb));
        }
    }
}

void fill_rect(QImage& image, const QRect& clip, const QRect& rect, QRgb colour, QRgb background,
               const std::array<uint8_t, 8>& mask) {
    if (image.isNull()) return;
    QPainter p(&image);
    p.setClipRect(clip);
    p.setBrushOrigin(0, 0);
    // The clip comes from the painter; `rect` itself may reach past it.
    p.fillRect(rect, pattern_brush(colour, background, mask));
}

}  // namespace platform

// Colours, clearing, the pen, the viewport and window coordinates, and shapes on the active window.

#include "platform/drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/child_window.h"
#include "platform/layer.h"
#include "platform/raster.h"
#include "platform/transcript.h"

namespace win {

// Entries use the same packing as rgb_value (red in the low byte, blue in bits 16 to 23), so
// from_rgb_value turns them into colours; palette indexes them 0 to 15.
const std::array<int32_t, 16> DEFAULT_PALETTE = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

}  // namespace win

namespace platform {

// Packs red into bits 0 to 7, green into 8 to 15 and blue into 16 to 23. For example, red 255,
// green 0 and blue 1 give 255 + 65536 = 65791; from_rgb_value reverses this and ignores bits above
// 23.
int32_t rgb_value(QRgb c) { return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c); }

QRgb from_rgb_value(int32_t rgb) { return qRgb(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff); }

// Viewport-relative pixels become surface pixels by adding the viewport's top-left. With the
// viewport at (10,20), the point (5,5) lands on (15,25).
QPoint surface_point(const ChildWindow& w, QPoint p) { return p + w.state.viewport.topLeft(); }

namespace {

// An out-of-range index is clamped and leaves status 3, so 20 becomes 15 and -1 becomes 0; a valid
// index leaves status 0.
int32_t clamp_index(int32_t index) {
    if (index < 0 || index > 15) {
        set_status(3);
        return std::clamp(index, 0, 15);
    }
    set_status(0);
    return index;
}

// Has no bounds check of its own: callers pass an index already clamped to 0..15.
QRgb palette(int32_t index) { return from_rgb_value(win::DEFAULT_PALETTE[static_cast<std::size_t>(index)]); }

// The rectangle with corners a and b, both included, in whichever order they come (QRect's
// normalized() would move reversed corners one pixel inward).
QRect spanning(QPoint a, QPoint b) {
    // QRect built from two points includes both corners. For a=(5,2) and b=(1,7) this gives left
    // 1, top 2, right 5, bottom 7, which is 5 pixels wide.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Pixel coordinates beyond this distance from the viewport's origin lie far outside any surface
// (16384 pixels at most), where lines and outlines, drawn point by point in integers, could no
// longer be drawn: such coordinates are refused.
constexpr double kPixelLimit = 1 << 24;

// Halves rounded away from zero.
double round_away(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Window coordinates to viewport pixels; nullopt (graphics status -1) for a coordinate that is not
// finite or whose pixel lies beyond kPixelLimit.
std::optional<QPoint> to_viewport(const DrawState& s, double wx, double wy) {
    // Unmapped, the coordinates are already viewport pixels and are only rounded. Mapped, wx1 goes
    // to pixel 0 and wx2 to width-1: with a viewport 101 wide, wx1=0 and wx2=10, wx=2.5 gives
    // 2.5*100/10 = 25. With y_up, wy2 is the top row.
    double fx = wx, fy = wy;
    if (s.mapped) {
        const double w = s.viewport.width() - 1, h = s.viewport.height() - 1;
        fx = (wx - s.wx1) * w / (s.wx2 - s.wx1);
        fy = s.y_up ? (s.wy2 - wy) * h / (s.wy2 - s.wy1) : (wy - s.wy1) * h / (s.wy2 - s.wy1);
    }
    // Rounding comes before the limit test, so the limit applies to the pixel that would actually
    // be used: 2.5 gives 3 and -2.5 gives -3.
    fx = round_away(fx);
    fy = round_away(fy);
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with infinities and huge values.
    if (!(std::fabs(fx) <= kPixelLimit) || !(std::fabs(fy) <= kPixelLimit)) {
        set_status(-1);
        return std::nullopt;
    }
    return QPoint(static_cast<int>(fx), static_cast<int>(fy));
}

// Inverts the mapping of to_viewport without rounding. A viewport one pixel wide or high (w or h
// of 0) maps to wx1 or wy1 instead of dividing by zero.
win::WXY to_window(const DrawState& s, QPoint p) {
    if (!s.mapped) return {static_cast<double>(p.x()), static_cast<double>(p.y())};
    const double w = s.viewport.width() - 1, h = s.viewport.height() - 1;
    const double wx = w > 0 ? s.wx1 + p.x() * (s.wx2 - s.wx1) / w : s.wx1;
    const double wy = h <= 0 ? s.wy1 : s.y_up ? s.wy2 - p.y() * (s.wy2 - s.wy1) / h : s.wy1 + p.y() * (s.wy2 - s.wy1) / h;
    return {wx, wy};
}

// Points are recorded as given, in surface pixels. The colour is the current draw colour, stamped
// with the record's transcript generation.
automation::DrawnShape shape_record(const ChildWindow& w, automation::DrawnShape::Kind kind, int32_t control,
                                    const std::vector<QPoint>& points) {
    automation::DrawnShape s;
    s.kind = kind;
    s.control = control;
    for (const QPoint& p : points) s.points.push_back({p.x(), p.y()});
    s.rgb = rgb_value(w.state.draw);
    s.generation = transcript::generation(w.record());
    return s;
}

// Status and result of a shape whose surface bounding box is `box`.
int32_t finish_shape(ChildWindow& w, const QRect& box) {
    // The window is marked changed even when the shape turns out to lie wholly outside the
    // viewport. In that case the result is 0 with status 1; otherwise the result is 1, with status
    // 0 when the box fits inside the viewport and 2 when it is clipped.
    w.changed();
    const QRect& clip = w.state.viewport;
    if (!clip.intersects(box)) {
        set_status(1);
        return 0;
    }
    set_status(clip.contains(box) ? 0 : 2);
    return 1;
}

QRect bounds(const std::vector<QPoint>& points) {
    // Needs at least one point, because it reads front(). Each point counts as a 1x1 rectangle so
    // the right and bottom pixels are included: (1,1) and (3,4) give a 3x4 box.
    QRect r(points.front(), QSize(1, 1));
    for (const QPoint& p : points) r |= QRect(p, QSize(1, 1));
    return r;
}

// Draws a closed shape given by its outline points (surface pixels) and, for a fill, its area.
int32_t draw_shape(ChildWindow& w, automation::DrawnShape::Kind kind, int32_t control,
                   const std::vector<QPoint>& outline, const QPainterPath& area, const std::vector<QPoint>& recorded) {
    // The control is checked before anything is locked or drawn, so an invalid one leaves no
    // pixels and no transcript entry.
    if (control != win::SHAPE_OUTLINE && control != win::SHAPE_FILL) {
        set_status(-1);
        return 0;
    }
    {
        // The surface mutex is held only while pixels are written; the transcript and the status
        // are handled after it is released.
        std::lock_guard lock(w.surface_mutex);
        const DrawState& s = w.state;
        if (control == win::SHAPE_OUTLINE) {
            LinePen pen{s.draw, s.line_mask, 0};
            draw_outline(w.surface, s.viewport, outline, pen);
        } else if (kind == automation::DrawnShape::Kind::Rect) {
            // A filled rectangle is filled from the outline's bounds, so the empty path passed by
            // rect_in_pixels is never used.
            fill_rect(w.surface, s.viewport, bounds(outline), s.draw, s.background, s.fill_mask);
        } else {
            fill_area(w.surface, s.viewport, area, s.draw, s.background, s.fill_mask);
        }
    }
    // The recorded points may differ from the outline: rectangles and ellipses record their two
    // corners, polygons their vertices.
    if (transcript::on()) transcript::shape(w.record(), shape_record(w, kind, control, recorded));
    return finish_shape(w, bounds(outline));
}

// The four corners of the spanning rectangle, in surface pixels, starting top-left and going
// clockwise.
std::vector<QPoint> rect_outline(QPoint a, QPoint b) {
    const QRect r = spanning(a, b);
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// a and b are viewport-relative pixels. DRAW_RECT_PIXELS calls this directly, so its corners skip
// both the window mapping and the kPixelLimit test.
int32_t rect_in_pixels(int32_t control, QPoint a, QPoint b) {
    auto* w = active_window();
    if (!w) {
        set_status(-1);
        return 0;
    }
    const QPoint p1 = surface_point(*w, a), p2 = surface_point(*w, b);
    const QRect r = spanning(p1, p2);
    return draw_shape(*w, automation::DrawnShape::Kind::Rect, control, rect_outline(p1, p2), QPainterPath(),
                      {r.topLeft(), r.bottomRight()});
}

}  // namespace
}  // namespace platform

namespace win {

using platform::active_window;
using platform::on_gui;
using platform::set_status;

// Returns the previous palette index, which is -2 after SET_DRAW_COLOUR_RGB. With no active window
// it returns -1 and sets no status.
int32_t SET_DRAW_COLOUR(int32_t index) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w) return -1;
        const int32_t i = platform::clamp_index(index);
        const int32_t previous = w->state.draw_index;
        w->state.draw = platform::palette(i);
        w->state.draw_index = i;
        return previous;
    });
}

// Returns the previous colour as a packed value rather than an index. Setting draw_index to -2
// marks the draw colour as not coming from the palette.
int32_t SET_DRAW_COLOUR_RGB(int32_t rgb) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w) return -1;
        const int32_t previous = platform::rgb_value(w->state.draw);
        w->state.draw = platform::from_rgb_value(rgb);
        w->state.draw_index = -2;
        set_status(0);
        return previous;
    });
}

// Only stores the colour; nothing is repainted until CLEAR_WINDOW uses it.
int32_t SET_BACKGROUND_COLOUR(int32_t index) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w) return -1;
        const int32_t i = platform::clamp_index(index);
        const int32_t previous = w->state.background_index;
        w->state.background = platform::palette(i);
        w->state.background_index = i;
        return previous;
    });
}

void CLEAR_WINDOW(int32_t area) {
    on_gui([&] {
        auto* w = active_window();
        if (!w) {
            set_status(-1);
            return;
        }
        // Area 1 clears only the viewport; any other value clears the whole surface.
        const bool whole = area != 1;
        // A surface that nothing has changed since it was cleared to this colour stays as it is.
        if (!(whole && w->uniform_colour == w->state.background)) {
            std::lock_guard lock(w->surface_mutex);
            if (whole && !w->surface.isDetached()) {
                // The whole surface is filled: a surface shared with a picture taken of it (the
                // screen's copy, the transcript's) gets memory of its own without copying it first.
                w->surface = QImage(w->surface.size(), w->surface.format());
            }
            // The whole surface is filled by its own rect; otherwise only the viewport rectangle
            // is filled.
            platform::fill_solid(w->surface, whole ? w->surface.rect() : w->state.viewport, w->state.background);
        }
        // The console position and the change mark are updated even when the fill above was
        // skipped.
        w->console_home();
        w->changed();
        if (whole) w->uniform_colour = w->state.background;
        set_status(0);
        // The transcript receives 1 for a viewport clear and 0 for every other area value, 2
        // included.
        platform::transcript::cleared(w->record(), w->unit(), area == 1 ? 1 : 0,
                                      platform::rgb_value(w->state.background));
    });
}

// Takes viewport-relative pixels as given, with no mapping or limit, and sets no status. pen_wc is
// recomputed so that MOVE_PEN_WC later reports a matching previous position.
XY MOVE_PEN(int32_t x, int32_t y) {
    return on_gui([&]() -> XY {
        auto* w = active_window();
        if (!w) return {};
        const XY previous{w->state.pen.x(), w->state.pen.y()};
        w->state.pen = QPoint(x, y);
        w->state.pen_wc = platform::to_window(w->state, w->state.pen);
        return previous;
    });
}

XY GET_PEN() {
    return on_gui([]() -> XY {
        auto* w = active_window();
        if (!w) return {};
        return {w->state.pen.x(), w->state.pen.y()};
    });
}

// The corners are inclusive and may come in any order. Mapping is switched off, so window
// coordinates count as pixels again until MAP_WINDOW_COORDS is called; the pen is not moved.
void DEFINE_VIEWPORT(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    on_gui([&] {
        auto* w = active_window();
        if (!w) return;
        w->state.viewport = platform::spanning(QPoint(x1, y1), QPoint(x2, y2));
        w->state.mapped = false;
    });
}

int32_t MAP_WINDOW_COORDS(bool y_up, double wx1, double wy1, double wx2, double wy2) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        // Equal bounds are refused because to_viewport divides by their differences. Testing the
        // sum catches any NaN or infinity at once, as well as finite bounds whose sum overflows.
        if (!w || wx1 == wx2 || wy1 == wy2 || !std::isfinite(wx1 + wx2 + wy1 + wy2)) {
            set_status(-1);
            return 0;
        }
        auto& s = w->state;
        // Only the bounds are stored; to_viewport reads the viewport size on each call, so a later
        // DEFINE_VIEWPORT would switch the mapping off again.
        s.mapped = true;
        s.y_up = y_up;
        s.wx1 = wx1;
        s.wy1 = wy1;
        s.wx2 = wx2;
        s.wy2 = wy2;
        set_status(0);
        return 1;
    });
}

int32_t DRAW_RECT(int32_t control, double x1, double y1, double x2, double y2) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w) {
            set_status(-1);
            return 0;
        }
        const auto a = platform::to_viewport(w->state, x1, y1), b = platform::to_viewport(w->state, x2, y2);
        // to_viewport has already set status -1 for a refused corner.
        if (!a || !b) return 0;
        return platform::rect_in_pixels(control, *a, *b);
    });
}

int32_t DRAW_RECT_PIXELS(int32_t control, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return on_gui([&] { return platform::rect_in_pixels(control, QPoint(x1, y1), QPoint(x2, y2)); });
}

int32_t DRAW_ELLIPSE(int32_t control, double x1, double y1, double x2, double y2) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w) {
            set_status(-1);
            return 0;
        }
        const auto p1 = platform::to_viewport(w->state, x1, y1), p2 = platform::to_viewport(w->state, x2, y2);
        if (!p1 || !p2) return 0;
        const QPoint a = platform::surface_point(*w, *p1);
        const QPoint b = platform::surface_point(*w, *p2);
        const QRect box = platform::spanning(a, b);
        QPainterPath area;
        // The box is inclusive, so its QRectF is one pixel wider and taller than right-left: the
        // box (0,0)-(9,4) becomes QRectF(0,0,10,5).
        area.addEllipse(QRectF(box.left(), box.top(), box.width(), box.height()));
        return platform::draw_shape(*w, automation::DrawnShape::Kind::Ellipse, control, platform::ellipse_points(box),
                                    area, {box.topLeft(), box.bottomRight()});
    });
}

int32_t DRAW_POLYGON(int32_t control, std::span<const WXY> points) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        // A polygon needs at least three vertices.
        if (!w || points.size() < 3) {
            set_status(-1);
            return 0;
        }
        std::vector<QPoint> outline;
        QPolygonF polygon;
        for (const WXY& p : points) {
            const auto v = platform::to_viewport(w->state, p.x, p.y);
            // A single refused vertex aborts the whole polygon before anything is drawn.
            if (!v) return 0;
            const QPoint s = platform::surface_point(*w, *v);
            outline.push_back(s);
            // The fill path puts each vertex at its pixel's centre, while the outline keeps whole
            // pixels.
            polygon << QPointF(s.x() + 0.5, s.y() + 0.5);
        }
        QPainterPath area;
        area.addPolygon(polygon);
        area.closeSubpath();
        return platform::draw_shape(*w, automation::DrawnShape::Kind::Polygon, control, outline, area, outline);
    });
}

WXY MOVE_PEN_WC(double x, double y) {
    return on_gui([&]() -> WXY {
        auto* w = active_window();
        if (!w) return {};
        const WXY previous = w->state.pen_wc;
        const auto pen = platform::to_viewport(w->state, x, y);
        // to_viewport left status -1, and both pen positions stay unchanged.
        if (!pen) return previous;  // refused: the pen stays
        // The window coordinates are kept exactly as given, while the pixel pen holds their
        // rounded mapping.
        w->state.pen_wc = {x, y};
        w->state.pen = *pen;
        set_status(0);
        return previous;
    });
}

int32_t DRAW_LINE_TO_WC(double x, double y) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w) {
            set_status(-1);
            return 0;
        }
        auto& s = w->state;
        const auto target = platform::to_viewport(s, x, y);
        if (!target) return 0;  // refused: nothing drawn, the pen stays
        const QPoint to = *target;
        const QPoint a = platform::surface_point(*w, s.pen), b = platform::surface_point(*w, to);
        {
            std::lock_guard lock(w->surface_mutex);
            platform::LinePen pen{s.draw, s.line_mask, 0};
            // The line runs from the current pen to the target, both converted to surface pixels.
            platform::draw_line(w->surface, s.viewport, a, b, pen);
        }
        // The pen moves even when the line falls wholly outside the viewport and finish_shape
        // reports status 1.
        s.pen = to;
        s.pen_wc = {x, y};
        if (platform::transcript::on())
            platform::transcript::shape(w->record(),
                                        platform::shape_record(*w, automation::DrawnShape::Kind::Line, 0, {a, b}));
        return platform::finish_shape(*w, platform::spanning(a, b));
    });
}

// The mask is only stored, for later fills; no status is set and nothing is drawn.
void APPLY_FILL_MASK(const std::array<uint8_t, 8>& mask) {
    on_gui([&] {
        if (auto* w = active_window()) w->state.fill_mask = mask;
    });
}

// Stored for later lines and outlines, which read it through LinePen.
void APPLY_LINE_MASK(uint16_t mask) {
    on_gui([&] {
        if (auto* w = active_window()) w->state.line_mask = mask;
    });
}

int32_t GET_GRAPHICS_STATUS() {
    return on_gui([] { return platform::caller().graphics_status; });
}

}  // namespace win

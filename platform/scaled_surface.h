#pragma once
// A drawing surface as a view shows it at another size. Along an axis where the view is smaller the
// surface is reduced by averaging the pixels that each view pixel covers, so that one-pixel lines,
// ticks and the strokes of digits stay visible (picking every other pixel would drop them); along
// an axis where the view is larger the pixels are repeated, so that an enlarged view stays sharp.
// Sizes are counted in the device's pixels: on a screen scaled by the toolkit (a device pixel ratio
// above 1) a view may be smaller than the surface in its own units and still larger on the screen,
// and then the surface is only enlarged, never reduced first and blown up again.
// The reduced picture is kept until the surface's contents, its size or the view's size change, so
// that a repaint does not reduce again. Internal to `platform`.

#include <QImage>
#include <QSize>

#include <cstdint>

namespace platform {

class ScaledSurface {
public:
    // The picture to draw, without smoothing, into a rectangle of size `view` of a device whose
    // pixel ratio is `device_ratio`: the surface itself where no axis is reduced, else the surface
    // reduced along the axes where the rectangle covers fewer device pixels (the other axis is then
    // enlarged or kept by the drawing). `version` counts the surface's changes, a new surface
    // included. Called with the surface's lock held.
    const QImage& picture(const QImage& surface, uint64_t version, QSize view, qreal device_ratio);
    // Lets the kept picture go (the view no longer scales).
    void release();

private:
    QImage reduced_;
    uint64_t version_ = 0;  // the surface's version the picture was made from
};

}  // namespace platform

#include "platform/scaled_surface.h"

#include <QSizeF>

#include <algorithm>

namespace platform {

const QImage& ScaledSurface::picture(const QImage& surface, uint64_t version, QSize view, qreal device_ratio) {
    const QSize device = (QSizeF(view) * device_ratio).toSize();
    const QSize size(std::min(surface.width(), device.width()), std::min(surface.height(), device.height()));
    if (surface.isNull() || size.isEmpty() || size == surface.size()) {
        release();
        return surface;
    }
    if (reduced_.isNull() || reduced_.size() != size || version_ != version) {
        // The smooth transformation averages the covered pixels where it reduces, and leaves an
        // axis of unchanged size as it is.
        reduced_ = surface.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        version_ = version;
    }
    return reduced_;
}

void ScaledSurface::release() { reduced_ = QImage(); }

}  // namespace platform

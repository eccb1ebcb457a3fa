/*
 * Reads a chart back from a window's transcript. Lines are the two-point Line shapes from a given
 * shape number on, and texts are filtered by font spec. A text's size is measured by selecting the
 * font it was drawn with. pixel_x and pixel_y map the chart's 10240 by 7680 units onto a viewport.
 */
#include "tests/charting/chart_view.h"

#include <cmath>

#include "charting/chart_window.h"
#include "platform/automation.h"
#include "platform/core/window_ops.h"

namespace chart_view {

std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

std::vector<Line> lines(int32_t unit, std::size_t first) {
    std::vector<Line> out;
    const auto w = automation::window(unit);
    // An unknown unit yields an empty list.
    if (!w) return out;
    for (std::size_t i = first; i < w->shapes.size(); ++i) {
        const auto& s = w->shapes[i];
        // Other kinds and polylines of more or fewer than two points are skipped.
        if (s.kind != automation::DrawnShape::Kind::Line || s.points.size() != 2) continue;
        out.push_back({s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y});
    }
    return out;
}

namespace {
int to_pixel(double v, double units, int pixels) {
    // The full span maps onto pixels - 1. For example, x = 5120 on width 640 gives 319.5, which
    // rounds to 320.
    const double p = v * (pixels - 1) / units;
    // Halves round away from zero on both signs, so -0.5 gives -1.
    return static_cast<int>(p < 0 ? -std::floor(-p + 0.5) : std::floor(p + 0.5));
}
}  // namespace

int text_width(const automation::DrawnText& t) {
    // The font stays selected after the measurement.
    win::CHOOSE_FONT(t.font);
    return win::MEASURE_TEXT(t.text);
}

int text_height(const automation::DrawnText& t) {
    win::CHOOSE_FONT(t.font);
    return charting::CHART_TEXT_HEIGHT();
}

double centre_x(const automation::DrawnText& t) { return t.x + text_width(t) / 2.0; }
double centre_y(const automation::DrawnText& t) { return t.y + text_height(t) / 2.0; }

std::vector<automation::DrawnText> texts_in(int32_t unit, const std::string& font, std::size_t first) {
    std::vector<automation::DrawnText> out;
    const auto w = automation::window(unit);
    if (!w) return out;
    for (std::size_t i = first; i < w->texts.size(); ++i)
        if (w->texts[i].font == font) out.push_back(w->texts[i]);
    return out;
}

int pixel_x(double x, int width) { return to_pixel(x, 10240.0, width); }
int pixel_y(double y, int height) { return to_pixel(y, 7680.0, height); }

}  // namespace chart_view

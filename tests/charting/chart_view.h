#pragma once
// Reading a chart back from the transcript of its window: the lines drawn, in surface pixels, and
// where chart coordinates land on a surface.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace chart_view {

struct Line {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Line&) const = default;
    bool horizontal() const { return y1 == y2; }
    bool vertical() const { return x1 == x2; }
};
std::ostream& operator<<(std::ostream& os, const Line& l);

// The lines drawn in the unit's window from its shape number `first` on, in order.
std::vector<Line> lines(int32_t unit, std::size_t first = 0);

// The pixel of a chart coordinate on a viewport of `pixels` pixels from the window's corner (the
// chart's 10240 or 7680 units onto pixels 0 .. pixels - 1, halves away from zero).
int pixel_x(double x, int width);
int pixel_y(double y, int height);

}  // namespace chart_view

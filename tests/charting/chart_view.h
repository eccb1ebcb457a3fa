#pragma once
// Reading a chart back from the transcript of its window: the lines drawn, in surface pixels, and
// where chart coordinates land on a surface.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation.h"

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

// Width and height in pixels of a drawn text in the font it was drawn with (selects that font).
int text_width(const automation::DrawnText& t);
int text_height(const automation::DrawnText& t);
// The centre of a horizontal text's box.
double centre_x(const automation::DrawnText& t);
double centre_y(const automation::DrawnText& t);

// The texts drawn in the unit's window from text number `first` on in the font of that spec.
std::vector<automation::DrawnText> texts_in(int32_t unit, const std::string& font, std::size_t first = 0);

}  // namespace chart_view

#pragma once
// Where a value lies along an axis: the same rule for the presets, the frame's ticks and the series.
// A linear axis places v at (v - LO) / (HI - LO); a logarithmic one (base 10, e taken in single
// precision, or 2) at (log_b v - LE) / (HE - LE), LE and HE being log_b LO and log_b HI rounded to
// the nearest integer.

#include <cstdint>
#include <optional>

#include "charting/records.h"

namespace charting {

// e as a single-precision value, the base of the natural-logarithm axes.
inline constexpr double SINGLE_E = 2.7182817459106445;

// The base of a logarithmic AXIS_FUNC (1, 2, 3), or 0 for any other (linear).
double log_base(int32_t func);
// ln(v) / ln(base).
double log_in_base(double v, double base);
// Nearest integer, halves away from 0.
double round_half_away(double v);

struct AxisScale {
    bool log = false;
    double base = 0.0;     // log axes
    double low = 0.0;      // LO, or b to the LE
    double high = 1.0;     // HI, or b to the HE
    double from = 0.0;     // LO, or LE
    double to = 1.0;       // HI, or HE
    // 0 at the axis's low end, 1 at its high end (not finite for v <= 0 on a log axis).
    double position(double v) const;
};

// The scale of an axis record, or nullopt when it has none: a bound that is not finite, HI not
// above LO, a logarithmic axis starting at 0 or below, or exponents that round to one value.
std::optional<AxisScale> axis_scale(const AXIS_RECORD& axis);

}  // namespace charting

/*
 * Turns an axis record's bounds and AXIS_FUNC into an AxisScale, whose position() then places
 * values as fractions along the axis. Linear axes keep their bounds as given; logarithmic ones
 * snap both ends to whole powers of the base, and an axis with no usable scale yields nullopt.
 */
#include "charting/axis_scale.h"

#include <cmath>

namespace charting {

double log_base(int32_t func) {
    switch (func) {
    case AXIS_LOG10: return 10.0;
    case AXIS_LOG_E: return SINGLE_E;
    case AXIS_LOG2: return 2.0;
    default: return 0.0;
    }
}

double log_in_base(double v, double base) { return std::log(v) / std::log(base); }

double round_half_away(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

double AxisScale::position(double v) const {
    const double at = log ? log_in_base(v, base) : v;
    return (at - from) / (to - from);
}

std::optional<AxisScale> axis_scale(const AXIS_RECORD& axis) {
    const double lo = axis.AXIS_LOW, hi = axis.AXIS_HIGH;
    // The finite hi - lo check rejects spans that overflow, such as lo = -1e308 with hi = 1e308.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || !std::isfinite(hi - lo)) return std::nullopt;
    AxisScale s;
    s.base = log_base(axis.AXIS_FUNC);
    s.log = s.base != 0.0;
    if (!s.log) {
        s.low = s.from = lo;
        s.high = s.to = hi;
        return s;
    }
    if (lo <= 0.0) return std::nullopt;
    // Base 10 with lo 3 and hi 900 gives from 0 and to 3, so low 1 and high 1000; with lo 2 and hi
    // 3, both exponents round to 0 and the axis is refused.
    s.from = round_half_away(log_in_base(lo, s.base));
    s.to = round_half_away(log_in_base(hi, s.base));
    if (!(s.to > s.from)) return std::nullopt;
    s.low = std::pow(s.base, s.from);
    s.high = std::pow(s.base, s.to);
    if (!std::isfinite(s.high) || !(s.low > 0.0)) return std::nullopt;
    return s;
}

}  // namespace charting

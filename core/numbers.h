// Conversions of computed values that hold for any input, infinities and
// NaN included, so that a formatter or a file writer never meets an
// undefined conversion.
#pragma once

#include <climits>
#include <cmath>

// The whole part of x as an int (truncated toward zero), held within the
// range of an int; 0 when x is not finite.
inline int whole(double x) {
    if (!std::isfinite(x)) return 0;
    if (x >= INT_MAX) return INT_MAX;
    if (x <= INT_MIN) return INT_MIN;
    return static_cast<int>(x);
}

// x when it is finite, otherwise 0.
inline double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

#pragma once

#include <cmath>

namespace quilvane {

// The nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Computed by hand so that it never depends on the floating-point rounding mode.
// Infinities and NaN come back unchanged; a caller that needs an integer checks the range first.
[[nodiscard]] inline double RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) {
        return lower + 1.0;
    }
    return lower;
}

} // namespace quilvane

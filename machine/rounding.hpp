// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

namespace machine {

// The game's numbers are 32-bit floats; where one becomes an index, a coordinate or a
// port value it is rounded to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
// Values beyond the 32-bit range saturate instead of overflowing.
inline std::int32_t RoundHalfEven(float value) {
  if (std::isnan(value))
    return 0;
  if (value >= 2147483520.0f)
    return INT32_MAX;
  if (value <= -2147483648.0f)
    return INT32_MIN;
  return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace machine

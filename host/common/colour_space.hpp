// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "machine/default_palette.hpp"

namespace host {

// Linear light of the three sRGB primaries, 0..1.
using LinearRgb = std::array<double, 3>;
// CIE L*a*b* under D65: L 0..100, a and b about -128..127.
struct Lab {
  double l = 0, a = 0, b = 0;
};

double SrgbToLinear(double encoded);  // 0..1 either side
double LinearToSrgb(double linear);   // clamped to 0..1

LinearRgb LinearOf(machine::Rgb6 level);
// Clamped to the screen's colours, rounded to the DAC's 64 levels.
machine::Rgb6 Rgb6Of(const LinearRgb& linear);

Lab LabOf(const LinearRgb& linear);
LinearRgb LinearOf(const Lab& lab);  // may lie outside 0..1

}  // namespace host

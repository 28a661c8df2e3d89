// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/colour_space.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// D65 white of the sRGB primaries.
constexpr double kWhiteX = 0.95047, kWhiteZ = 1.08883;
// The cube root and the straight line of LabF meet at kEpsilon: there kKappa * t is 8, and (8 +
// 16) / 116 equals the cube root, 6/29.
constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;

double LabF(double t) {
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}
double LabFInverse(double f) {
  const double cube = f * f * f;
  // Compares the cube, not f, so that both directions change branch at the same point.
  return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
}
}  // namespace

double SrgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double c) {
  // Shifted colours can leave the screen's range; unclamped, they would give levels below 0 or
  // above 63 in Rgb6Of.
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

LinearRgb LinearOf(machine::Rgb6 level) {
  auto channel = [](std::uint8_t c) {
    return SrgbToLinear(static_cast<double>(machine::DacLevelTo8Bit(c)) / 255.0);
  };
  return {channel(level.r), channel(level.g), channel(level.b)};
}

machine::Rgb6 Rgb6Of(const LinearRgb& linear) {
  auto level = [](double c) {
    // Linear 0.5 encodes to about 0.735, times 63 is 46.3, so level 46.
    return static_cast<std::uint8_t>(std::lround(LinearToSrgb(c) * 63.0));
  };
  return {level(linear[0]), level(linear[1]), level(linear[2])};
}

Lab LabOf(const LinearRgb& c) {
  // Dividing by the white point makes x, y and z all 1 for full white, which gives L 100 with a
  // and b 0.
  const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / kWhiteX;
  const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / kWhiteZ;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

LinearRgb LinearOf(const Lab& lab) {
  const double fy = (lab.l + 16.0) / 116.0;
  const double x = LabFInverse(fy + lab.a / 500.0) * kWhiteX;
  const double y = LabFInverse(fy);
  const double z = LabFInverse(fy - lab.b / 200.0) * kWhiteZ;
  // The inverse of the matrix in LabOf; the two must change together.
  return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
          -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
          0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

}  // namespace host

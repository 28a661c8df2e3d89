// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/crt_look.hpp"

#include <algorithm>
#include <cmath>

namespace host {

double CrtLook::Shade(int row, int output_rows, int picture_rows) {
  if (picture_rows <= 0 || output_rows < 2 * picture_rows || row < 0 || row >= output_rows)
    return 1.0;
  // The output row covers [top, bottom) in picture rows; each picture row's gap is the
  // last kGap of it.
  const double step = static_cast<double>(picture_rows) / output_rows;
  const double top = row * step, bottom = top + step;
  double in_gap = 0;
  for (double line = std::floor(top); line < bottom; line += 1.0) {
    const double gap_top = line + 1.0 - kGap, gap_bottom = line + 1.0;
    in_gap += std::max(0.0, std::min(bottom, gap_bottom) - std::max(top, gap_top));
  }
  // In 256ths, so that the rows of a picture share a few shades.
  return std::round((1.0 - kDepth * (in_gap / step)) * 256.0) / 256.0;
}

std::uint8_t CrtLook::Shaded(std::uint8_t level, double shade) {
  const double c = level;
  const double lit = c * shade + (1.0 - shade) * kGlow * c * c / 255.0;
  return static_cast<std::uint8_t>(std::clamp(std::lround(lit), 0L, 255L));
}

std::array<std::uint8_t, 256> CrtLook::Table(double shade) {
  std::array<std::uint8_t, 256> table{};
  for (int level = 0; level < 256; ++level)
    table[static_cast<std::size_t>(level)] = Shaded(static_cast<std::uint8_t>(level), shade);
  return table;
}

}  // namespace host

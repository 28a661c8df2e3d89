// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace host {

// The look of a picture tube: each picture row is a lit line with a darker gap below
// it, where the beam did not reach, and the bright parts glow into the gap. The window
// draws it the same way on the CPU and on the GPU.
struct CrtLook {
  static constexpr double kGap = 0.35;    // the share of each picture row the gap takes
  static constexpr double kDepth = 0.55;  // how much darker the gap is
  static constexpr double kGlow = 0.5;    // how much of a full-white line glows into it

  // How bright output row `row` stays (1 on the line, 1 - kDepth in the middle of a gap)
  // when `picture_rows` rows are drawn over `output_rows`: the share of the row that lies
  // in a gap. Fewer than two output rows a picture row show no gaps at all (they would
  // only beat against the rows). In 256ths.
  static double Shade(int row, int output_rows, int picture_rows);

  // Level `level` (0..255) on a row of brightness `shade`, with the glow.
  static std::uint8_t Shaded(std::uint8_t level, double shade);
  // The same for every level: the table a row of that shade is drawn through.
  static std::array<std::uint8_t, 256> Table(double shade);
};

}  // namespace host

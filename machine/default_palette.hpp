// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// One DAC entry: red, green and blue levels of 0..63.
struct Rgb6 {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using DacPalette = std::array<Rgb6, 256>;

// The palette every VGA loads when the 320x200 256-colour mode is set: the 16 CGA
// colours, 16 greys, nine rings of 24 hues, and 8 blacks. The 16-colour mode shows
// entries 0..15 of the same table.
const DacPalette& DefaultPalette();

// A 6-bit DAC level as the 8-bit level a modern screen shows: round(c * 255 / 63).
constexpr std::uint8_t DacLevelTo8Bit(std::uint8_t level) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(level & 63u) * 255u * 2u + 63u) /
                                   (63u * 2u));
}

}  // namespace machine

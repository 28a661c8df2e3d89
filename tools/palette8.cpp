// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/palette8.hpp"

#include "host/common/frame_rgb.hpp"
#include "machine/default_palette.hpp"

namespace tools {

// Converts the default palette to display colours once, on the first call, and finds a colour's
// index by scanning that same shared table upward from 0, comparing exactly.
const Palette8& DefaultPalette8() {
  static const Palette8 palette = host::DacColours(machine::DefaultPalette());
  return palette;
}

std::optional<std::uint8_t> DefaultPaletteIndexOf(Rgb8 colour) {
  const Palette8& palette = DefaultPalette8();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] == colour)
      return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

}  // namespace tools

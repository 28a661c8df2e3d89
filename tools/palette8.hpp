// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "tools/png_image.hpp"

namespace tools {

using Palette8 = std::array<Rgb8, 256>;

// The default 256-colour palette as a screen shows it: each 6-bit DAC level through
// machine::DacLevelTo8Bit.
const Palette8& DefaultPalette8();

// The lowest index of the default palette that shows `colour`, if any does.
std::optional<std::uint8_t> DefaultPaletteIndexOf(Rgb8 colour);

}  // namespace tools

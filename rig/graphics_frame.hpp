// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "machine/default_palette.hpp"
#include "machine/host.hpp"

namespace rig {

// A frame of a graphics mode as the machine hands it to its host, for feeding a host's
// parts without a machine. It points at `pixels` and `dac`, which must outlive it.
inline machine::FrameView GraphicsFrame(int width, int height, std::span<const std::uint8_t> pixels,
                                        const machine::DacPalette& dac, std::uint64_t retrace = 0) {
  return {.retrace = retrace,
          .graphics = true,
          .width = width,
          .height = height,
          .pixels = pixels,
          .dac = &dac};
}

}  // namespace rig

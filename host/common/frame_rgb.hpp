// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/default_palette.hpp"
#include "machine/host.hpp"

namespace host {

// An 8-bit colour as a modern screen (and a PNG file) holds it.
struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// Every DAC entry as a modern screen shows it: each 6-bit level c becomes
// round(c * 255 / 63).
std::array<Rgb8, 256> DacColours(const machine::DacPalette& dac);

// A picture as a modern screen shows it: red, green, blue bytes per pixel, rows top first.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};

// The start-up text screen has no pixels of ours; as a picture it is a black 320x200.
inline constexpr int kTextScreenWidth = 320, kTextScreenHeight = 200;

// The frame as the player sees it: each 6-bit DAC level c becomes round(c * 255 / 63).
// `into` keeps its buffer between calls, so converting every frame allocates nothing.
void FrameToRgb(const machine::FrameView& frame, RgbImage& into);
RgbImage FrameToRgb(const machine::FrameView& frame);

}  // namespace host

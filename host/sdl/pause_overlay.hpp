// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/common/picture_layout.hpp"
#include "host/sdl/software_scaler.hpp"

namespace host {

// What the window shows over the picture while the game is paused: the picture dimmed to
// half its brightness and the word "Paused" in the PC's own 8x16 letters, white on a dark
// shadow, in the middle. It is drawn over the window's pixels only, never into a frame.
inline constexpr std::string_view kPausedWord = "Paused";

// A word in the PC's 8x16 font, one byte per pixel: 0 clear, 1 the shadow, 2 the letter.
// The shadow lies one pixel right and below each letter pixel, so the mask is one pixel
// wider and taller than the letters.
struct WordMask {
  Size size;
  std::vector<std::uint8_t> pixels;  // size.w * size.h, rows top first
};
WordMask MaskOfWord(std::string_view word);

// Where the mask goes in a window of `window` pixels: centred, each mask pixel a square
// of a whole number of window pixels, about a tenth of the window's height tall.
Rect PlaceOfWord(Size window, Size mask);

// Dims `size` 32-bit pixels (`pitch` bytes a row) and draws the word over them.
void DrawPauseOverlay(std::uint8_t* pixels, int pitch, Size size,
                      const SoftwareScaler::Channels& channels);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/picture_layout.hpp"
#include "host/sdl/pause_overlay.hpp"
#include "host/sdl/software_scaler.hpp"

namespace host {

// Lines of the overlay (the timer, a notice) as one mask in the PC's 8x16 letters, each
// line under the one before, as MaskOfWord draws a word: 0 clear, 1 shadow, 2 letter.
WordMask MaskOfLines(const std::vector<std::string>& lines);

// Where the lines go in a window of `window` pixels: the top-right corner, a little in
// (the game keeps its level's title and gold count top left),
// each mask pixel a square of a whole number of window pixels, a line about a
// twenty-fifth of the window's height tall.
Rect PlaceOfLines(Size window, Size mask);

// Draws the mask at `place` over `size` 32-bit pixels, `pitch` bytes a row; only what
// lies inside the pixels is touched.
void DrawMask(std::uint8_t* pixels, int pitch, Size size, const SoftwareScaler::Channels& channels,
              const WordMask& mask, Rect place);

}  // namespace host

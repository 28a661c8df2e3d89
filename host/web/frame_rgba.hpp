// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "host/common/frame_mailbox.hpp"
#include "host/common/picture_layout.hpp"

namespace host::web {

// A picture as a canvas's ImageData holds it: red, green, blue and an opaque alpha per
// pixel, rows top first.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// The frame in the colours every host shows (each 6-bit DAC level c as
// round(c * 255 / 63); the start-up text screen as a black 320x200), straight from the
// palette's indices into `into`, which is kept between calls: once it has the picture's
// size, converting allocates nothing. Returns the smallest rectangle that holds every
// pixel that changed from what `into` held (all of it when its size changed; empty when
// none did), so the page puts only that much into its canvas.
Rect FrameToRgba(const FrameCopy& frame, RgbaImage& into);

}  // namespace host::web

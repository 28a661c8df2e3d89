// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/common/frame_mailbox.hpp"
#include "host/common/picture_layout.hpp"

namespace host::web {

// The page's picture as a canvas's ImageData holds it: red, green, blue and an opaque
// alpha per pixel, rows top first, in the colours every host shows (each 6-bit DAC level
// c as round(c * 255 / 63); the start-up text screen as a black 320x200). One buffer,
// kept from frame to frame: once it has the picture's size, showing a frame allocates
// nothing, and only what changed is converted again.
class RgbaPicture {
 public:
  // The picture becomes `frame`'s. Returns the smallest rectangle that holds every pixel
  // that changed (all of it for a new size, mode or palette; empty when nothing did), so
  // the page puts only that much into its canvas.
  Rect Show(const FrameCopy& frame);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Rgba() const { return rgba_; }  // Width() * Height() * 4

 private:
  Rect ShowAll(const FrameCopy& frame, std::size_t count, bool picture);

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;
  FrameCopy shown_;  // the frame the picture shows: its indices and palette
  std::array<std::uint32_t, 256> colours_{};  // its palette, each colour's RGBA as a word
  bool whole_ = false;  // shown_ holds every pixel of the picture (none made black)
};

}  // namespace host::web

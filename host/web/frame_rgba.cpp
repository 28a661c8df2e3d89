// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/frame_rgba.hpp"

namespace host::web {

// Widens each RGB pixel to four bytes with alpha 255, resizing `into` to fit: a 320x200 picture
// grows from 192000 to 256000 bytes.
void FrameToRgba(const FrameCopy& frame, RgbImage& rgb, std::vector<std::uint8_t>& into) {
  FrameToRgb(frame.View(), rgb);
  const std::size_t pixels = rgb.rgb.size() / 3;
  into.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    into[i * 4] = rgb.rgb[i * 3];
    into[i * 4 + 1] = rgb.rgb[i * 3 + 1];
    into[i * 4 + 2] = rgb.rgb[i * 3 + 2];
    into[i * 4 + 3] = 0xFF;
  }
}

}  // namespace host::web

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/frame_rgb.hpp"

#include <algorithm>
#include <array>

namespace host {

// Turns palette-indexed frames into RGB bytes, three a pixel. The 256 colours are converted once
// per frame, and each pixel is then a table lookup. Text mode or an empty size gives a black image
// of the text screen's size.
std::array<Rgb8, 256> DacColours(const machine::DacPalette& dac) {
  std::array<Rgb8, 256> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {machine::DacLevelTo8Bit(dac[i].r), machine::DacLevelTo8Bit(dac[i].g),
                  machine::DacLevelTo8Bit(dac[i].b)};
  }
  return colours;
}

void FrameToRgb(const machine::FrameView& frame, RgbImage& into) {
  const bool picture = frame.graphics && frame.width > 0 && frame.height > 0;
  into.width = picture ? frame.width : kTextScreenWidth;
  into.height = picture ? frame.height : kTextScreenHeight;
  const std::size_t count =
      static_cast<std::size_t>(into.width) * static_cast<std::size_t>(into.height);
  // Everything starts black, so the early return below still leaves a complete image; 320x200
  // takes 192000 bytes.
  into.rgb.assign(count * 3, 0);
  // A picture without a palette keeps its own size but stays black.
  if (!picture || frame.dac == nullptr)
    return;

  const std::array<Rgb8, 256> colour = DacColours(*frame.dac);
  // A view shorter than its geometry leaves the rest black rather than reading past it.
  const std::size_t available = std::min(count, frame.pixels.size());
  std::uint8_t* out = into.rgb.data();
  for (std::size_t i = 0; i < available; ++i, out += 3) {
    const auto& c = colour[frame.pixels[i]];
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
  }
}

// For single use; repeated callers can pass their own image to the other overload and keep its
// buffer.
RgbImage FrameToRgb(const machine::FrameView& frame) {
  RgbImage image;
  FrameToRgb(frame, image);
  return image;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/frame_rgba.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/common/frame_rgb.hpp"

namespace host::web {

namespace {

std::uint32_t Word(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint8_t bytes[4] = {r, g, b, 0xFF};
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

}  // namespace

Rect FrameToRgba(const FrameCopy& frame, RgbaImage& into) {
  const bool picture = frame.graphics && frame.width > 0 && frame.height > 0;
  const int width = picture ? frame.width : kTextScreenWidth;
  const int height = picture ? frame.height : kTextScreenHeight;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const bool resized = into.width != width || into.height != height;
  into.width = width;
  into.height = height;
  into.rgba.resize(count * 4);
  // Each colour's four bytes as one word, so a pixel is one look-up, one compare and one
  // store; black for what the frame does not hold.
  std::array<std::uint32_t, 257> colours{};
  if (picture) {
    const std::array<Rgb8, 256> dac = DacColours(frame.dac);
    for (std::size_t i = 0; i < dac.size(); ++i) colours[i] = Word(dac[i].r, dac[i].g, dac[i].b);
  }
  constexpr std::size_t kBlack = 256;
  colours[kBlack] = Word(0, 0, 0);
  // A copy shorter than its geometry leaves the rest black rather than reading past it.
  const std::size_t available = picture ? std::min(count, frame.pixels.size()) : 0;
  int left = width, top = height, right = -1, bottom = -1;
  std::uint8_t* out = into.rgba.data();
  for (int y = 0; y < height; ++y) {
    int row_left = width, row_right = -1;
    for (int x = 0; x < width; ++x, out += 4) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x);
      const std::uint32_t colour = colours[i < available ? frame.pixels[i] : kBlack];
      std::uint32_t was = 0;
      std::memcpy(&was, out, 4);
      if (was == colour)
        continue;
      std::memcpy(out, &colour, 4);
      row_left = std::min(row_left, x);
      row_right = x;
    }
    if (row_right >= 0) {
      left = std::min(left, row_left);
      right = std::max(right, row_right);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (resized)
    return {0, 0, width, height};
  if (bottom < 0)
    return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace host::web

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

// Each colour's four bytes as one word, so a pixel is one look-up and one store.
std::array<std::uint32_t, 256> Colours(const machine::DacPalette& dac) {
  const std::array<Rgb8, 256> rgb = DacColours(dac);
  std::array<std::uint32_t, 256> words{};
  for (std::size_t i = 0; i < rgb.size(); ++i) words[i] = Word(rgb[i].r, rgb[i].g, rgb[i].b);
  return words;
}

void Convert(const std::uint8_t* indices, std::size_t count,
             const std::array<std::uint32_t, 256>& colours, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i, out += 4) std::memcpy(out, &colours[indices[i]], 4);
}

}  // namespace

Rect RgbaPicture::Show(const FrameCopy& frame) {
  const bool picture = frame.graphics && frame.width > 0 && frame.height > 0;
  const int width = picture ? frame.width : kTextScreenWidth;
  const int height = picture ? frame.height : kTextScreenHeight;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const bool same_kind = !rgba_.empty() && width == width_ && height == height_ &&
                         picture == shown_.graphics && (!picture || frame.dac == shown_.dac);
  if (!same_kind || !whole_ || (picture && frame.pixels.size() < count)) {
    width_ = width;
    height_ = height;
    return ShowAll(frame, count, picture);
  }
  if (!picture)
    return {};  // the text screen again
  // The same palette: only the rows whose indices changed, and in each only the span
  // from its first changed pixel to its last.
  const auto w = static_cast<std::size_t>(width);
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* now = frame.pixels.data() + static_cast<std::size_t>(y) * w;
    std::uint8_t* was = shown_.pixels.data() + static_cast<std::size_t>(y) * w;
    if (std::memcmp(now, was, w) == 0)
      continue;
    std::size_t first = 0, last = w - 1;
    while (now[first] == was[first]) ++first;
    while (now[last] == was[last]) --last;
    Convert(now + first, last - first + 1, colours_,
            rgba_.data() + (static_cast<std::size_t>(y) * w + first) * 4);
    std::memcpy(was + first, now + first, last - first + 1);
    left = std::min(left, static_cast<int>(first));
    right = std::max(right, static_cast<int>(last));
    top = std::min(top, y);
    bottom = y;
  }
  shown_.retrace = frame.retrace;
  if (bottom < 0)
    return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Rect RgbaPicture::ShowAll(const FrameCopy& frame, std::size_t count, bool picture) {
  rgba_.resize(count * 4);
  shown_ = frame;
  // A copy shorter than its geometry leaves the rest black rather than reading past it.
  const std::size_t available = picture ? std::min(count, frame.pixels.size()) : 0;
  whole_ = available == count || !picture;
  // Kept: the frames after it that change only part of the picture have its palette.
  if (picture)
    colours_ = Colours(frame.dac);
  if (available > 0)
    Convert(frame.pixels.data(), available, colours_, rgba_.data());
  const std::uint32_t black = Word(0, 0, 0);
  for (std::size_t i = available; i < count; ++i) std::memcpy(&rgba_[i * 4], &black, 4);
  return {0, 0, width_, height_};
}

}  // namespace host::web

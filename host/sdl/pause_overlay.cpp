// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/pause_overlay.hpp"

#include <algorithm>
#include <cstring>

#include "machine/font.hpp"

namespace host {

namespace {

// Draws a word into a mask from the 8x16 font, and darkens a picture and lays the mask over it.
// DrawPauseOverlay runs the whole chain: it halves the pixels, builds the mask, places it, then
// looks up a mask pixel for each window pixel it covers. The dimming works in place, so a second
// call on the same pixels would leave a quarter of the brightness; each call needs a freshly drawn
// picture.
constexpr int kCellWidth = 8, kCellHeight = 16;

std::size_t IndexIn(Size size, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.w) +
         static_cast<std::size_t>(x);
}

}  // namespace

WordMask MaskOfWord(std::string_view word) {
  WordMask mask;
  mask.size = {static_cast<int>(word.size()) * kCellWidth + 1, kCellHeight + 1};
  // The index of the row just past the end is also the pixel count: "Paused" is 49x17, so 833
  // bytes.
  mask.pixels.assign(IndexIn(mask.size, 0, mask.size.h), 0);
  const auto at = [&](int x, int y) -> std::uint8_t& {
    return mask.pixels[IndexIn(mask.size, x, y)];
  };
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The cast keeps characters above 127 from turning negative where char is signed.
    const auto& glyph = machine::Glyph8x16(static_cast<std::uint8_t>(word[i]));
    for (int row = 0; row < kCellHeight; ++row) {
      for (int bit = 0; bit < kCellWidth; ++bit) {
        // The highest bit of a font row is its leftmost pixel.
        if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> bit)) == 0)
          continue;
        const int x = static_cast<int>(i) * kCellWidth + bit;
        at(x, row) = 2;
        // The maximum keeps a shadow from covering a letter pixel already drawn, while a letter
        // pixel drawn later overwrites a shadow. The mask's extra column and row keep x + 1 and
        // row + 1 inside it.
        std::uint8_t& shadow = at(x + 1, row + 1);
        shadow = std::max<std::uint8_t>(shadow, 1);
      }
    }
  }
  return mask;
}

Rect PlaceOfWord(Size window, Size mask) {
  if (mask.w <= 0 || mask.h <= 0)
    return {};
  // For "Paused" in 1280x720: min(72 / 17, 640 / 49) = 4, so 196x68 pixels at 542, 326.
  const int scale = std::max(1, std::min(window.h / 10 / mask.h, window.w / 2 / mask.w));
  const int w = mask.w * scale, h = mask.h * scale;
  return {(window.w - w) / 2, (window.h - h) / 2, w, h};
}

void DrawPauseOverlay(std::uint8_t* pixels, int pitch, Size size,
                      const SoftwareScaler::Channels& channels) {
  if (pixels == nullptr || size.w <= 0 || size.h <= 0)
    return;
  // Halving every channel at once: shift the pixel and drop what crossed into the next.
  for (int y = 0; y < size.h; ++y) {
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < size.w; ++x) {
      std::uint32_t p;
      std::memcpy(&p, row + x * 4, 4);
      // A channel pair 0xFF01 shifts to 0x7F80, and the mask makes it 0x7F00: 0xFF becomes 0x7F
      // and 0x01 becomes 0.
      p = (p >> 1) & 0x7F7F7F7Fu;
      std::memcpy(row + x * 4, &p, 4);
    }
  }
  const WordMask mask = MaskOfWord(kPausedWord);
  const Rect place = PlaceOfWord(size, mask.size);
  const std::uint32_t white =
      (0xFFu << channels.red) | (0xFFu << channels.green) | (0xFFu << channels.blue);
  const std::uint32_t shadow =
      (0x20u << channels.red) | (0x20u << channels.green) | (0x20u << channels.blue);
  // At scale 1 the word can still be larger than the window and start at a negative place, hence
  // the clipping on both axes.
  for (int y = std::max(0, place.y); y < std::min(size.h, place.y + place.h); ++y) {
    const int my = (y - place.y) * mask.size.h / place.h;
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = std::max(0, place.x); x < std::min(size.w, place.x + place.w); ++x) {
      const int mx = (x - place.x) * mask.size.w / place.w;
      const std::uint8_t m = mask.pixels[IndexIn(mask.size, mx, my)];
      if (m != 0)
        std::memcpy(row + x * 4, m == 2 ? &white : &shadow, 4);
    }
  }
}

}  // namespace host

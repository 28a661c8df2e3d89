// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/lines_overlay.hpp"

#include <algorithm>
#include <cstring>

namespace host {

namespace {
// Stacks lines of text into one mask, finds a whole-number scale and a corner rectangle for it,
// and draws it onto 32-bit pixels. The size of the mask from MaskOfLines feeds PlaceOfLines, and
// DrawMask takes the mask with the resulting rectangle. Nothing is kept between calls.
constexpr int kLineHeight = 16;
}

WordMask MaskOfLines(const std::vector<std::string>& lines) {
  WordMask mask;
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  if (lines.empty() || longest == 0)
    return mask;
  // Spaces draw nothing, so this serves only to learn the width of the longest line: 10 characters
  // give 81 pixels, the last one for the shadow.
  const WordMask wide = MaskOfWord(std::string(longest, ' '));
  // Each line's own mask is 17 rows tall but lines start 16 apart, so two lines need 33 rows and
  // share row 16.
  mask.size = {wide.size.w, static_cast<int>(lines.size()) * kLineHeight + 1};
  mask.pixels.assign(static_cast<std::size_t>(mask.size.w) * static_cast<std::size_t>(mask.size.h),
                     0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const WordMask line = MaskOfWord(lines[i]);
    const int top = static_cast<int>(i) * kLineHeight;
    for (int y = 0; y < line.size.h && top + y < mask.size.h; ++y) {
      for (int x = 0; x < line.size.w && x < mask.size.w; ++x) {
        std::uint8_t& to =
            mask.pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(mask.size.w) +
                        static_cast<std::size_t>(x)];
        // In the shared row the shadow of one line meets the top of the next; the larger value
        // wins, so a letter pixel is not lost to a shadow or a clear one.
        to = std::max(
            to, line.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(line.size.w) +
                            static_cast<std::size_t>(x)]);
      }
    }
  }
  return mask;
}

Rect PlaceOfLines(Size window, Size mask) {
  if (mask.w <= 0 || mask.h <= 0 || window.w <= 0 || window.h <= 0)
    return {};
  // For a 1920x1080 window and an 81x17 mask: min(43 / 16, 640 / 81) = 2, margin 10, so the place
  // is 162x34 at x 1748. In a very narrow window scale 1 can still give a negative x, which
  // DrawMask clips.
  const int scale = std::max(1, std::min(window.h / 25 / kLineHeight, window.w / 3 / mask.w));
  const int margin = std::max(2, window.h / 100);
  return {window.w - margin - mask.w * scale, margin, mask.w * scale, mask.h * scale};
}

void DrawMask(std::uint8_t* pixels, int pitch, Size size, const SoftwareScaler::Channels& channels,
              const WordMask& mask, Rect place) {
  if (pixels == nullptr || mask.size.w <= 0 || mask.size.h <= 0 || place.w <= 0 || place.h <= 0)
    return;
  const std::uint32_t white =
      (0xFFu << channels.red) | (0xFFu << channels.green) | (0xFFu << channels.blue);
  const std::uint32_t shadow =
      (0x20u << channels.red) | (0x20u << channels.green) | (0x20u << channels.blue);
  // Only the loop bounds are clipped; the mask position is still reckoned from the full `place`,
  // so a mask cut by an edge keeps its scale.
  const int x0 = std::max(0, place.x), y0 = std::max(0, place.y);
  const int x1 = std::min(size.w, place.x + place.w), y1 = std::min(size.h, place.y + place.h);
  for (int y = y0; y < y1; ++y) {
    const int my = (y - place.y) * mask.size.h / place.h;
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = x0; x < x1; ++x) {
      const int mx = (x - place.x) * mask.size.w / place.w;
      const std::uint8_t m =
          mask.pixels[static_cast<std::size_t>(my) * static_cast<std::size_t>(mask.size.w) +
                      static_cast<std::size_t>(mx)];
      if (m == 0)
        continue;
      const std::uint32_t colour = m == 2 ? white : shadow;
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &colour, 4);
    }
  }
}

}  // namespace host

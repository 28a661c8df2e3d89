// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/lines_overlay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TEST(LinesOverlay, StacksTheLinesAndDrawsThemTopRightWithinTheWindowOnly) {
  const host::WordMask mask = host::MaskOfLines({"12", "abcd"});
  EXPECT_EQ(mask.size, (host::Size{4 * 8 + 1, 2 * 16 + 1}));
  EXPECT_TRUE(host::MaskOfLines({}).pixels.empty());

  const host::Size window{640, 400};
  const host::Rect place = host::PlaceOfLines(window, mask.size);
  EXPECT_EQ(place.x + place.w, window.w - 4);
  EXPECT_EQ(place.y, 4);
  // A line a twenty-fifth of the window tall at most, in whole multiples.
  EXPECT_EQ(place.h % mask.size.h, 0);

  // Over a tiny window the mask is clipped, and no pixel outside is written.
  const host::Size tiny{10, 6};
  constexpr int kPitch = 10 * 4 + 8;  // rows padded past their pixels
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPitch) * (6 + 1), 0xAB);
  host::DrawMask(pixels.data(), kPitch, tiny, {}, mask, {-4, -10, 66, 66});
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < kPitch; ++x) {
      const bool inside = y < 6 && x < 40;
      if (!inside) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(y * kPitch + x)], 0xAB) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(
      std::any_of(pixels.begin(), pixels.begin() + 6 * kPitch, [](auto b) { return b != 0xAB; }));
}

}  // namespace

#endif

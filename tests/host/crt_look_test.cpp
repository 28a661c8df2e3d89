// SPDX-License-Identifier: GPL-3.0-or-later
// The CRT look: the scanlines' shades, the glow, and the software scaler drawing them.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/crt_look.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/sdl/software_scaler.hpp"

namespace {

using host::CrtLook;
using host::RgbImage;
using host::Scaling;
using host::Size;
using host::SoftwareScaler;

TEST(CrtLook, EachPictureRowIsALitLineWithADarkerGapBelow) {
  // Two output rows a picture row: the upper one lit, the lower one mostly gap.
  EXPECT_DOUBLE_EQ(CrtLook::Shade(0, 400, 200), 1.0);
  constexpr double kStep = 1.0 / 256;
  EXPECT_NEAR(CrtLook::Shade(1, 400, 200), 1.0 - CrtLook::kDepth * (CrtLook::kGap / 0.5), kStep);
  // Five rows a picture row (200 to 1000): the last two lie in the gap, partly or wholly.
  for (int row = 0; row < 1000; row += 5) {
    EXPECT_DOUBLE_EQ(CrtLook::Shade(row, 1000, 200), 1.0) << row;
    EXPECT_DOUBLE_EQ(CrtLook::Shade(row + 2, 1000, 200), 1.0) << row;
    EXPECT_LT(CrtLook::Shade(row + 3, 1000, 200), 1.0) << row;
    EXPECT_NEAR(CrtLook::Shade(row + 4, 1000, 200), 1.0 - CrtLook::kDepth, kStep) << row;
  }
  // Too few rows for gaps: none, rather than a beat against the rows.
  for (int row = 0; row < 300; ++row) EXPECT_DOUBLE_EQ(CrtLook::Shade(row, 300, 200), 1.0);
}

TEST(CrtLook, BrightLevelsGlowIntoTheGap) {
  const double gap = 1.0 - CrtLook::kDepth;
  EXPECT_EQ(CrtLook::Shaded(0, gap), 0);
  EXPECT_EQ(CrtLook::Shaded(255, 1.0), 255);
  EXPECT_EQ(CrtLook::Shaded(100, 1.0), 100);
  // Dark levels darken by the shade nearly alone; white keeps half of what it loses.
  EXPECT_EQ(CrtLook::Shaded(20, gap), 9);     // 20 * 0.45 + 0.43 of glow
  EXPECT_EQ(CrtLook::Shaded(255, gap), 185);  // 255 * 0.45 + 255 * 0.55 * 0.5
  const auto table = CrtLook::Table(gap);
  for (int level = 1; level < 256; ++level) {
    ASSERT_GE(table[static_cast<std::size_t>(level)], table[static_cast<std::size_t>(level - 1)]);
  }
}

struct Output {
  Size size;
  std::vector<std::uint32_t> pixels;
  explicit Output(Size s) : size(s), pixels(static_cast<std::size_t>(s.w * s.h), 0xDEADBEEF) {}
  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size.w + x)]; }
};

RgbImage Grey(int w, int h, std::uint8_t level) {
  return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 3), level)};
}

TEST(CrtLook, TheSoftwareScalerDrawsEachRowThroughItsShade) {
  // 4x2 square pixels to 20x10: whole multiples (5 rows a picture row), no blending.
  SoftwareScaler scaler(Scaling::kCrt, true);
  scaler.SetPicture(Grey(4, 2, 200));
  Output out({20, 10});
  scaler.Draw(out.Bytes(), 80, out.size, {}, false);
  for (int y = 0; y < 10; ++y) {
    const std::uint32_t level = CrtLook::Shaded(200, CrtLook::Shade(y, 10, 2));
    EXPECT_EQ(out.At(0, y), level << 16 | level << 8 | level) << y;
    EXPECT_EQ(out.At(19, y), out.At(0, y)) << y;
  }
  EXPECT_NE(out.At(0, 4), out.At(0, 0));
}

TEST(CrtLook, ARedrawOfTheChangedRowsGivesWhatAWholeDrawingGives) {
  // 320x200 at 4:3 into 1280x960: the rows are blended and shaded alike.
  SoftwareScaler scaler(Scaling::kCrt, false);
  RgbImage picture = Grey(320, 200, 90);
  scaler.SetPicture(picture);
  Output changed({1280, 960});
  scaler.Draw(changed.Bytes(), 1280 * 4, changed.size, {}, false);
  for (int x = 0; x < 320 * 3; ++x) picture.rgb[static_cast<std::size_t>(77 * 320 * 3 + x)] = 250;
  scaler.SetPicture(picture);
  const auto rows = scaler.Draw(changed.Bytes(), 1280 * 4, changed.size, {}, false);
  EXPECT_FALSE(rows.Empty());

  SoftwareScaler fresh(Scaling::kCrt, false);
  fresh.SetPicture(picture);
  Output whole({1280, 960});
  fresh.Draw(whole.Bytes(), 1280 * 4, whole.size, {}, false);
  EXPECT_EQ(changed.pixels, whole.pixels);
}

}  // namespace

#endif

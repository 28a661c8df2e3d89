// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/frame_rgb.hpp"
#include "rig/graphics_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// FrameView holds its palette by pointer, so the dac passed in has to outlive the view.
machine::FrameView Frame(int width, int height, const std::vector<std::uint8_t>& pixels,
                         const machine::DacPalette& dac) {
  return rig::GraphicsFrame(width, height, pixels, dac);
}

TEST(FrameToRgb, ShowsEachDacLevelAsItsRounded8BitLevel) {
  machine::DacPalette dac{};
  // The levels scale by 255 / 63: 42 gives 170 and 21 gives 85. 62 gives 250.95, which must become
  // 251, so a conversion that cut off the fraction would fail.
  dac[1] = {42, 63, 21};
  dac[2] = {0, 1, 62};
  dac[255] = {63, 0, 32};
  std::vector<std::uint8_t> pixels(320 * 200, 1);
  pixels[1] = 2;
  pixels[320 * 200 - 1] = 255;

  const host::RgbImage image = host::FrameToRgb(Frame(320, 200, pixels, dac));
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  ASSERT_EQ(image.rgb.size(), 320u * 200u * 3u);
  const std::vector<std::uint8_t> first(image.rgb.begin(), image.rgb.begin() + 6);
  EXPECT_EQ(first, (std::vector<std::uint8_t>{170, 255, 85, 0, 4, 251}));
  const std::vector<std::uint8_t> last(image.rgb.end() - 3, image.rgb.end());
  EXPECT_EQ(last, (std::vector<std::uint8_t>{255, 0, 130}));  // 32 * 255 / 63 = 129.52 -> 130
}

TEST(FrameToRgb, HighResolutionFrameKeepsItsSize) {
  machine::DacPalette dac{};
  dac[15] = {63, 63, 63};
  std::vector<std::uint8_t> pixels(640 * 480, 0);
  // This is index 307199, the last pixel, so rgb.back() turns white only if all 480 rows are
  // converted at the full width.
  pixels[640 * 479 + 639] = 15;
  const host::RgbImage image = host::FrameToRgb(Frame(640, 480, pixels, dac));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(image.rgb[0], 0);
  EXPECT_EQ(image.rgb.back(), 255);
}

TEST(FrameToRgb, TextScreenAndShortViewsShowBlackWithoutReadingPastThePixels) {
  machine::DacPalette dac{};
  // Every colour is white, index 0 included, so a black byte in the result can't have come from
  // the palette.
  dac.fill({63, 63, 63});
  machine::FrameView text;  // the start-up text screen: no pixels of ours
  text.dac = &dac;
  host::RgbImage image = host::FrameToRgb(text);
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(std::count(image.rgb.begin(), image.rgb.end(), 0), 320 * 200 * 3);

  const std::vector<std::uint8_t> few(10, 0);
  // Ten pixels fill bytes 0 to 29 with white; the rest of the picture has to be black.
  host::FrameToRgb(Frame(320, 200, few, dac), image);  // reuses the buffer
  EXPECT_EQ(image.rgb[29], 255);
  EXPECT_EQ(image.rgb[30], 0);
  EXPECT_EQ(image.rgb.size(), 320u * 200u * 3u);
}

}  // namespace

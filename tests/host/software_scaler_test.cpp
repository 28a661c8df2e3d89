// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef D2_HAVE_SDL_HOST
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/sdl/software_scaler.hpp"
#include "rig/graphics_frame.hpp"

namespace {

using host::RgbImage;
using host::Scaling;
using host::Size;
using host::SoftwareScaler;

// A picture whose row y is red y + 1, green y + 2, blue y + 3.
RgbImage Stripes(int w, int h) {
  RgbImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 3))};
  for (std::size_t i = 0; i < image.rgb.size(); ++i) {
    const std::size_t y = i / 3 / static_cast<std::size_t>(w);
    image.rgb[i] = static_cast<std::uint8_t>(y + 1 + i % 3);
  }
  return image;
}

struct Output {
  Size size;
  std::vector<std::uint32_t> pixels;
  explicit Output(Size s, std::uint32_t fill = 0xDEADBEEF)
      : size(s), pixels(static_cast<std::size_t>(s.w * s.h), fill) {}
  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size.w + x)]; }
};

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

TEST(SoftwareScaler, IntegerScalingMakesBlocksWithBlackAround) {
  SoftwareScaler scaler(Scaling::kInteger, true);
  scaler.SetPicture(Stripes(4, 3));
  Output out({10, 8});
  const auto rows = scaler.Draw(out.Bytes(), 40, out.size, {}, false);
  EXPECT_EQ(rows.top, 0);
  EXPECT_EQ(rows.bottom, 8);
  // 2 x 2 blocks, centred: x 1..8, y 1..6.
  EXPECT_EQ(out.At(0, 0), 0u);
  EXPECT_EQ(out.At(9, 7), 0u);
  EXPECT_EQ(out.At(1, 1), Rgb(1, 2, 3));
  EXPECT_EQ(out.At(8, 2), Rgb(1, 2, 3));
  EXPECT_EQ(out.At(1, 3), Rgb(2, 3, 4));
  EXPECT_EQ(out.At(4, 6), Rgb(3, 4, 5));
}

TEST(SoftwareScaler, SharpScalingBlendsOnlyBetweenPictureRows) {
  // 320x200 to 1280x960: 4 x 4 blocks, then linear from 800 rows to 960.
  SoftwareScaler scaler(Scaling::kSharp, false);
  scaler.SetPicture(Stripes(320, 200));
  Output out({1280, 960});
  scaler.Draw(out.Bytes(), 1280 * 4, out.size, {}, false);
  for (int y = 0; y < 960; ++y) {
    // Across a row everything is the same: the columns are whole multiples.
    ASSERT_EQ(out.At(0, y), out.At(1279, y)) << y;
    const int red = static_cast<int>(out.At(0, y) >> 16);
    const int picture_row = (y * 200) / 960;
    EXPECT_GE(red, std::max(0, picture_row - 1) + 1) << y;
    EXPECT_LE(red, std::min(199, picture_row + 1) + 1) << y;
  }
  EXPECT_EQ(out.At(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(out.At(0, 959), Rgb(200, 201, 202));
}

TEST(SoftwareScaler, SharpScalingIsNearestToTheMultipleThenLinear) {
  // A black row over a white one, 3 x 5 pixels of output: blown up to 3 x 4 (each
  // picture row two rows high), then four rows spread over five; only the middle one
  // falls between a black and a white row.
  SoftwareScaler scaler(Scaling::kSharp, true);
  scaler.SetPicture(RgbImage{1, 2, {0, 0, 0, 255, 255, 255}});
  Output out({3, 5});
  scaler.Draw(out.Bytes(), 12, out.size, {}, false);
  const std::uint32_t expected[] = {Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(127, 127, 127),
                                    Rgb(255, 255, 255), Rgb(255, 255, 255)};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out.At(x, y), expected[y]) << x << ',' << y;
  }
}

TEST(SoftwareScaler, DrawsAgainOnlyTheRowsThatChanged) {
  SoftwareScaler scaler(Scaling::kInteger, true);
  RgbImage picture = Stripes(4, 4);
  scaler.SetPicture(picture);
  Output out({8, 8});
  scaler.Draw(out.Bytes(), 32, out.size, {}, false);

  picture.rgb[2 * 4 * 3] = 200;  // row 2, column 0, red
  scaler.SetPicture(picture);
  out.pixels.assign(out.pixels.size(), 0xDEADBEEF);  // whatever is not drawn stays
  const auto rows = scaler.Draw(out.Bytes(), 32, out.size, {}, false);
  EXPECT_EQ(rows.top, 4);
  EXPECT_EQ(rows.bottom, 6);
  EXPECT_EQ(out.At(0, 4), Rgb(200, 4, 5));
  EXPECT_EQ(out.At(7, 5), Rgb(3, 4, 5));
  EXPECT_EQ(out.At(0, 3), 0xDEADBEEFu);
  EXPECT_EQ(out.At(0, 6), 0xDEADBEEFu);

  // The same picture again draws nothing; a new size or "everything" draws all.
  scaler.SetPicture(picture);
  EXPECT_TRUE(scaler.Draw(out.Bytes(), 32, out.size, {}, false).Empty());
  EXPECT_EQ(scaler.Draw(out.Bytes(), 32, out.size, {}, true).bottom, 8);
  Output wider({12, 8});
  EXPECT_EQ(scaler.Draw(wider.Bytes(), 48, wider.size, {}, false).bottom, 8);
}

TEST(SoftwareScaler, PutsTheChannelsWhereTheOutputWantsThem) {
  SoftwareScaler scaler(Scaling::kInteger, true);
  scaler.SetPicture(Stripes(1, 1));
  Output out({1, 1});
  scaler.Draw(out.Bytes(), 4, out.size, {0, 8, 16}, false);
  EXPECT_EQ(out.At(0, 0), 0x030201u);
}

TEST(SoftwareScaler, WithoutAPictureOrRoomShowsBlackAndNeverWritesOutside) {
  SoftwareScaler scaler(Scaling::kSharp, false);
  Output out({6, 4});
  EXPECT_EQ(scaler.Draw(out.Bytes(), 24, out.size, {}, false).bottom, 4);
  for (const std::uint32_t p : out.pixels) EXPECT_EQ(p, 0u);
  // A picture whose bytes fall short of its size counts as none.
  scaler.SetPicture(RgbImage{320, 200, std::vector<std::uint8_t>(10)});
  scaler.Draw(out.Bytes(), 24, out.size, {}, false);
  for (const std::uint32_t p : out.pixels) EXPECT_EQ(p, 0u);
  // A pitch too small for the width draws nothing at all.
  EXPECT_TRUE(scaler.Draw(out.Bytes(), 8, out.size, {}, true).Empty());
}

TEST(SoftwareScaler, AFrameRedrawsTheRowsWhoseIndicesOrColoursChanged) {
  machine::DacPalette dac{};
  dac[1] = {63, 0, 0};
  dac[2] = {0, 63, 0};
  std::vector<std::uint8_t> pixels(4 * 4, 1);
  machine::FrameView frame = rig::GraphicsFrame(4, 4, pixels, dac);
  SoftwareScaler scaler(Scaling::kInteger, true);
  scaler.SetFrame(frame);
  Output out({4, 4});
  scaler.Draw(out.Bytes(), 16, out.size, {}, false);
  EXPECT_EQ(out.At(3, 3), Rgb(255, 0, 0));

  pixels[1 * 4 + 2] = 2;
  const auto one_row = (scaler.SetFrame(frame), scaler.Draw(out.Bytes(), 16, out.size, {}, false));
  EXPECT_EQ(one_row.top, 1);
  EXPECT_EQ(one_row.bottom, 2);
  EXPECT_EQ(out.At(2, 1), Rgb(0, 255, 0));

  dac[1] = {0, 0, 63};  // a fade step: every row
  scaler.SetFrame(frame);
  EXPECT_EQ(scaler.Draw(out.Bytes(), 16, out.size, {}, false).bottom, 4);
  EXPECT_EQ(out.At(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(out.At(2, 1), Rgb(0, 255, 0));

  frame.graphics = false;  // the text screen before the first mode set: black
  scaler.SetFrame(frame);
  scaler.Draw(out.Bytes(), 16, out.size, {}, false);
  EXPECT_EQ(out.At(2, 1), 0u);
}

}  // namespace

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_file.hpp"

#include <gtest/gtest.h>

#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

// Writes tiny pictures with WritePng into a temporary folder: a good one must come back through
// ReadPng byte for byte, and a bad path or torn data must give a message, where an empty string
// means success.
TEST(WritePng, WritesAnRgbFileThatLibpngReadsBackExactly) {
  testing_support::TempFolder folder;
  host::RgbImage image;
  image.width = 3;
  image.height = 2;
  // Three bytes a pixel, row after row: 3 x 2 x 3 = 18 values.
  image.rgb = {0, 0, 0, 255, 0, 0, 0, 170, 85, 1, 2, 3, 4, 5, 6, 255, 255, 255};
  const auto file = folder.path() / "shot.png";
  ASSERT_EQ(host::WritePng(file, image), "");

  const auto back = testing_support::ReadPng(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgb, image.rgb);
}

TEST(WritePng, ReportsWhatFailedInsteadOfWriting) {
  testing_support::TempFolder folder;
  host::RgbImage image;
  image.width = image.height = 1;
  image.rgb = {1, 2, 3};
  EXPECT_NE(host::WritePng(folder.path() / "no-such-folder" / "shot.png", image), "");

  host::RgbImage torn = image;
  torn.rgb.pop_back();  // fewer bytes than the size says: never read past them
  EXPECT_NE(host::WritePng(folder.path() / "torn.png", torn), "");
  // The refusal must leave no empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "torn.png"));
}

}  // namespace

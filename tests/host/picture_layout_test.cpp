// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/picture_layout.hpp"

#include <gtest/gtest.h>

namespace {

using host::PictureLayout;
using host::Rect;
using host::Scaling;
using host::Size;

// The expected layout lists the target as x, y, width and height, then the size of the
// whole-number blow-up, then whether the last step is smooth.
struct LayoutCase {
  const char* what;
  Size source, output;
  Scaling scaling;
  bool square;
  PictureLayout expected;
};

TEST(LayOutPicture, PlacesThePictureAsThePlayerChose) {
  // Sharp rounds each factor down: 1440x1080 over 320x200 is 4.5 by 5.4, so the blow-up is 4 x 5,
  // or 1280x1000, and the rest is smoothed. The bars split what is left: (1920 - 1440) / 2 = 240.
  // Where the blow-up already equals the target, no smoothing is needed. Integer mode keeps its
  // whole factors as the target: 3 x 4 gives 960x800, centred at 160, 80.
  const LayoutCase cases[] = {
      {"sharp 4:3: x4 blow-up, then smooth to 1280x960",
       {320, 200},
       {1280, 960},
       Scaling::kSharp,
       false,
       {{0, 0, 1280, 960}, {1280, 800}, true}},
      {"sharp, window wider than 4:3: pillarbox",
       {320, 200},
       {1920, 1080},
       Scaling::kSharp,
       false,
       {{240, 0, 1440, 1080}, {1280, 1000}, true}},
      {"sharp with square pixels: letterbox at 16:10",
       {320, 200},
       {1280, 960},
       Scaling::kSharp,
       true,
       {{0, 80, 1280, 800}, {1280, 800}, false}},
      {"640x480 is square already",
       {640, 480},
       {1280, 960},
       Scaling::kSharp,
       false,
       {{0, 0, 1280, 960}, {1280, 960}, false}},
      {"nearest straight to the window",
       {320, 200},
       {1000, 1000},
       Scaling::kNearest,
       false,
       {{0, 125, 1000, 750}, {320, 200}, false}},
      {"integer: 3 x 4, nearest to 1.2",
       {320, 200},
       {1280, 960},
       Scaling::kInteger,
       false,
       {{160, 80, 960, 800}, {960, 800}, false}},
      {"integer: 5 x 6 is exactly 4:3",
       {320, 200},
       {1600, 1200},
       Scaling::kInteger,
       false,
       {{0, 0, 1600, 1200}, {1600, 1200}, false}},
      {"integer with square pixels",
       {320, 200},
       {1280, 960},
       Scaling::kInteger,
       true,
       {{0, 80, 1280, 800}, {1280, 800}, false}},
      {"integer in a window too small: fitted",
       {640, 480},
       {400, 300},
       Scaling::kInteger,
       false,
       {{0, 0, 400, 300}, {640, 480}, false}},
      {"sharp in a window smaller than the picture",
       {320, 200},
       {200, 150},
       Scaling::kSharp,
       false,
       {{0, 0, 200, 150}, {320, 200}, true}},
  };
  for (const LayoutCase& c : cases) {
    const PictureLayout got = host::LayOutPicture(c.source, c.output, c.scaling, c.square);
    // The parts are compared one by one, so a failure tells which of them is off and in which
    // case.
    EXPECT_EQ(got.target, c.expected.target) << c.what;
    EXPECT_EQ(got.prescaled, c.expected.prescaled) << c.what;
    EXPECT_EQ(got.smooth, c.expected.smooth) << c.what;
  }
}

TEST(InitialWindowSize, IsTheLargestMultipleOf320x240ThatFits) {
  // The smaller factor decides: 1280 / 320 is 4 and 1024 / 240 is 4.27, so 4 it is. For 3840x2160
  // the factors are 12 and 9, which gives 2880x2160.
  EXPECT_EQ(host::InitialWindowSize({1280, 1024}), (Size{1280, 960}));
  EXPECT_EQ(host::InitialWindowSize({1920, 1040}), (Size{1280, 960}));
  EXPECT_EQ(host::InitialWindowSize({3840, 2160}), (Size{2880, 2160}));
  // The factor never drops below 1 here, even though 320x240 is larger than the space given.
  EXPECT_EQ(host::InitialWindowSize({300, 200}), (Size{320, 240}));
}

}  // namespace

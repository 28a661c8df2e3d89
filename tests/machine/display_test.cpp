// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "machine/machine.hpp"
#include "tests/machine/expect_fatal.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using machine::VideoMode;
using testing_support::ExpectIllegalFunctionCall;
using testing_support::TestMachine;

// A w x h image block whose pixels count up from `first` (0 included on purpose:
// there is no transparent colour).
std::vector<std::uint8_t> Block(int w, int h, int first = 0) {
  // The header gives the width in bits, then the height, both low byte first: Block(8, 8) starts
  // 0x40, 0x00, 0x08, 0x00.
  std::vector<std::uint8_t> b = {
      static_cast<std::uint8_t>(w * 8 & 0xFF), static_cast<std::uint8_t>(w * 8 >> 8),
      static_cast<std::uint8_t>(h & 0xFF), static_cast<std::uint8_t>(h >> 8)};
  for (int i = 0; i < w * h; ++i) b.push_back(static_cast<std::uint8_t>(first + i));
  return b;
}

// Returns a copy, so a "before" picture keeps its values while the test goes on drawing.
std::vector<std::uint8_t> Surface(machine::Machine& m) {
  const auto p = m.vga().Pixels();
  return {p.begin(), p.end()};
}

// Fills the surface with a pattern so that every change shows.
void Scribble(machine::Machine& m) {
  auto p = m.vga().Pixels();
  // 7 is odd, so 256 neighbouring pixels hold 256 different values, and one row down adds 320 * 7,
  // which is 192 modulo 256. A copy that lands a pixel or a row off therefore shows.
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 7 + 3);
}

// Members are built in the order written: m and d refer into t, so t has to stay first.
struct DisplayTest : ::testing::Test {
  TestMachine t;
  machine::Machine& m = *t.m;
  machine::Display& d = m.display();
  void SetUp() override { d.SetMode(VideoMode::k320x200x256); }
};

TEST_F(DisplayTest, SetModeToTheCurrentModeChangesNothingButAnyOtherSwitchResets) {
  Scribble(m);
  // Port 0x3C8 picks palette entry 5, and the three writes to 0x3C9 fill in its red, green and
  // blue: a change that a reset would undo.
  m.Out(0x3C8, 5);
  for (int level : {1, 2, 3}) m.Out(0x3C9, static_cast<std::uint8_t>(level));
  m.text().LocateText(7, 9);
  m.text().SetTextColour(4);
  const auto before = Surface(m);

  d.SetMode(VideoMode::k320x200x256);
  EXPECT_EQ(Surface(m), before);
  EXPECT_EQ(m.vga().Dac()[5], (machine::Rgb6{1, 2, 3}));
  EXPECT_EQ(m.text().Row(), 7);
  EXPECT_EQ(m.text().Column(), 9);
  EXPECT_EQ(m.text().Colour(), 4);

  // Going through another mode makes the second call a real switch, so the pixels, palette, cursor
  // and text colour must all be back at their starting values.
  d.SetMode(VideoMode::k640x480x16);
  d.SetMode(VideoMode::k320x200x256);
  EXPECT_EQ(m.vga().Dac(), machine::DefaultPalette());
  const auto after = m.vga().Pixels();
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::uint8_t p) { return p == 0; }));
  EXPECT_EQ(m.text().Row(), 1);
  EXPECT_EQ(m.text().Column(), 1);
  EXPECT_EQ(m.text().Colour(), 15);
}

TEST_F(DisplayTest, PutImageCopiesEveryPixelIntoTheBottomRightCell) {
  Scribble(m);
  auto expected = Surface(m);
  const auto block = Block(8, 8);
  // The last position where the block fits: 312 + 8 = 320 and 192 + 8 = 200. Its first pixel is
  // colour 0 and lands on a scribbled 139, so skipping zeros would show up here.
  d.PutImage(312, 192, block);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      expected[static_cast<std::size_t>((192 + y) * 320 + 312 + x)] =
          static_cast<std::uint8_t>(y * 8 + x);
    }
  }
  EXPECT_EQ(Surface(m), expected);
}

TEST_F(DisplayTest, PutImageOfAnEmptyBlockDrawsNothingAnywhere) {
  Scribble(m);
  const auto before = Surface(m);
  // A zero width or height is enough to make a block empty, and that counts before the position
  // does: (-100, 5000) would stop the program for a block with pixels.
  for (const auto& block : {Block(0, 8), Block(8, 0), Block(0, 0)}) {
    d.PutImage(-100, 5000, block);
    d.PutImage(0, 0, block);
  }
  EXPECT_EQ(Surface(m), before);
}

TEST_F(DisplayTest, PutImageThatDoesNotLieWhollyOnTheSurfaceOrIsCutShortStops) {
  struct Case {
    int x, y;
    std::vector<std::uint8_t> block;
  };
  // The header still promises 64 pixels, but 63 follow it.
  auto short_block = Block(8, 8);
  short_block.pop_back();
  // The first two are one column and one row too far (313 + 8 = 321, 193 + 8 = 201), the next two
  // start at -1, and the last two blocks lack a pixel or a whole header.
  const Case cases[] = {
      {313, 192, Block(8, 8)}, {312, 193, Block(8, 8)}, {-1, 0, Block(8, 8)},
      {0, -1, Block(8, 8)},    {0, 0, short_block},     {0, 0, {0x40, 0x00, 0x08}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "at (" << c.x << ", " << c.y << "), " << c.block.size() << " bytes");
    // A new machine for each case, so that the stop in one cannot colour the next.
    TestMachine fresh;
    fresh.m->display().SetMode(VideoMode::k320x200x256);
    ExpectIllegalFunctionCall(fresh, [&] { fresh.m->display().PutImage(c.x, c.y, c.block); });
  }
}

TEST_F(DisplayTest, GetImageOrdersTheCornersAndRoundTripsThroughPutImage) {
  Scribble(m);
  std::vector<std::uint8_t> forwards(4 + 64), backwards(4 + 64);
  d.GetImage(0, 0, 7, 7, forwards);
  d.GetImage(7, 7, 0, 0, backwards);
  EXPECT_EQ(forwards, backwards);
  // The header must have the layout Block() writes: 8 pixels * 8 = 64 bits, then 8 rows.
  EXPECT_EQ(forwards[0] | forwards[1] << 8, 64);
  EXPECT_EQ(forwards[2] | forwards[3] << 8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(forwards[static_cast<std::size_t>(4 + y * 8 + x)], d.GetPixel(x, y));
    }
  }

  // A 5x3 capture put back elsewhere reproduces the rectangle exactly.
  std::vector<std::uint8_t> odd(4 + 15);
  // Both corners belong to the rectangle: 319 - 315 + 1 = 5 columns and 199 - 197 + 1 = 3 rows,
  // hence 15 pixel bytes after the header.
  d.GetImage(319, 199, 315, 197, odd);
  d.PutImage(100, 50, odd);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(d.GetPixel(100 + x, 50 + y), d.GetPixel(315 + x, 197 + y));
  }
}

TEST_F(DisplayTest, GetImageIntoTooSmallABlockOrOffTheSurfaceStops) {
  struct Case {
    int x1, y1, x2, y2;
    std::size_t capacity;
  };
  // The last case spans 65536 columns and 65536 rows. Their product is 2^32, which wraps to 0 in
  // 32 bits and would then seem to fit into 100 bytes.
  const Case cases[] = {
      {0, 0, 7, 7, 4 + 63},                 // one byte short
      {0, 0, 7, 7, 3},                      // not even the header
      {313, 0, 320, 7, 4 + 64},             // one column off the right edge
      {0, -1, 7, 6, 4 + 64},                // one row above the top
      {-32768, -32768, 32767, 32767, 100},  // huge: must not overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", "
                                      << c.y2 << ") into " << c.capacity);
    TestMachine fresh;
    fresh.m->display().SetMode(VideoMode::k320x200x256);
    std::vector<std::uint8_t> destination(c.capacity, 0xAA);
    ExpectIllegalFunctionCall(
        fresh, [&] { fresh.m->display().GetImage(c.x1, c.y1, c.x2, c.y2, destination); });
  }
}

// Every pixel of the surface, compared with a plain reference of the box's edges.
TEST_F(DisplayTest, DrawBoxDrawsTheFourEdgesClippedToTheSurface) {
  struct Box {
    int x1, y1, x2, y2;
  };
  // In order: a plain box, the same box with its corners swapped, one whose four edges all lie
  // outside so that nothing is drawn, one showing just its left and top edges, and a single pixel.
  for (const Box b : {Box{10, 20, 30, 25}, Box{30, 25, 10, 20}, Box{-5, -5, 330, 210},
                      Box{300, 190, 400, 300}, Box{5, 5, 5, 5}}) {
    SCOPED_TRACE(::testing::Message()
                 << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")");
    // Wipes the previous box, since every pixel is checked below.
    d.FillBox(0, 0, 319, 199, 0);
    d.DrawBox(b.x1, b.y1, b.x2, b.y2, 0x1209);  // low 8 bits: 9
    const int left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
    const int top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= left && x <= right && y >= top && y <= bottom;
        const bool edge = inside && (x == left || x == right || y == top || y == bottom);
        ASSERT_EQ(d.GetPixel(x, y), edge ? 9 : 0) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

// Unlike DrawBox, which clips, FillBox moves its corners onto the surface, so a box lying wholly
// outside still paints a strip along the border.
TEST_F(DisplayTest, FillBoxClampsItsCornersOntoTheSurface) {
  Scribble(m);
  d.FillBox(0, 0, 639, 479, 0);
  const auto cleared = m.vga().Pixels();
  EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](std::uint8_t p) { return p == 0; }));

  d.FillBox(12, 8, 10, 6, 300);  // corners in any order; low 8 bits: 44
  // The loops go one pixel beyond the box on each side, to catch a fill that is too large.
  for (int y = 5; y <= 9; ++y) {
    for (int x = 9; x <= 13; ++x) {
      EXPECT_EQ(d.GetPixel(x, y), x >= 10 && x <= 12 && y >= 6 && y <= 8 ? 44 : 0);
    }
  }

  // Wholly left of the surface: both corners move onto column 0.
  d.FillBox(-20, 50, -10, 52, 7);
  EXPECT_EQ(d.GetPixel(0, 49), 0);
  EXPECT_EQ(d.GetPixel(0, 50), 7);
  EXPECT_EQ(d.GetPixel(0, 52), 7);
  EXPECT_EQ(d.GetPixel(1, 51), 0);
}

TEST_F(DisplayTest, PixelsOutsideTheSurfaceAreIgnoredAndReadAsMinusOne) {
  Scribble(m);
  const auto before = Surface(m);
  // The bounds must be checked per axis: (320, 0) taken as a plain offset would be 320, which is
  // the valid pixel (0, 1).
  for (auto [x, y] : {std::pair{-1, 5}, {320, 0}, {0, 200}, {5, -1}}) {
    d.SetPixel(x, y, 1);
    EXPECT_EQ(d.GetPixel(x, y), -1);
  }
  EXPECT_EQ(Surface(m), before);
  d.SetPixel(319, 199, 0x1234);
  EXPECT_EQ(d.GetPixel(319, 199), 0x34);
}

// The palette ports as the VGA's DAC answers them: each level keeps its low six bits,
// and after the third component the index moves on, from 255 round to 0.
TEST_F(DisplayTest, TheDacKeepsSixBitsALevelAndCountsItsIndexOn) {
  m.Out(0x3C8, 255);
  // Six bits of 0xFF are 63, of 0x40 are 0 and of 0x3F are 63. Those fill entry 255, and 1, 2, 3
  // then go to entry 0.
  for (int level : {0xFF, 0x40, 0x3F, 1, 2, 3}) m.Out(0x3C9, static_cast<std::uint8_t>(level));
  EXPECT_EQ(m.vga().Dac()[255], (machine::Rgb6{63, 0, 63}));
  EXPECT_EQ(m.vga().Dac()[0], (machine::Rgb6{1, 2, 3}));
  // Reading has its own index port, 0x3C7. Six reads from 255 must cross to entry 0 just as the
  // writes did.
  m.Out(0x3C7, 255);
  std::vector<int> read;
  for (int i = 0; i < 6; ++i) read.push_back(m.In(0x3C9));
  EXPECT_EQ(read, (std::vector<int>{63, 0, 63, 1, 2, 3}));
}

TEST(DisplayModes, TheSixteenColourSurfaceHoldsFourBitsAndStaysInBounds) {
  TestMachine t;
  machine::Display& d = t.m->display();
  d.SetMode(VideoMode::k640x480x16);
  d.FillBox(-10, -10, 700, 500, 0x1F);
  const auto p = t.m->vga().Pixels();
  // Each pixel takes a whole byte here too, although its colour has four bits: 0x1F is stored as
  // 15.
  ASSERT_EQ(p.size(), 640u * 480u);
  EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](std::uint8_t v) { return v == 15; }));
  // Colours run from 16 to 79, and the last one is stored as 79 & 15 = 15 in the bottom right
  // pixel. One column further, 633 + 8 = 641 no longer fits.
  d.PutImage(632, 472, Block(8, 8, 16));
  EXPECT_EQ(d.GetPixel(639, 479), (16 + 63) & 15);
  EXPECT_EQ(d.GetPixel(640, 0), -1);
  ExpectIllegalFunctionCall(t, [&] { d.PutImage(633, 472, Block(8, 8)); });
}

TEST(DisplayModes, TheStartUpTextScreenHasNoPixels) {
  TestMachine t;
  machine::Display& d = t.m->display();
  d.SetPixel(0, 0, 1);
  d.DrawBox(0, 0, 10, 10, 1);
  d.FillBox(0, 0, 639, 479, 1);
  // An empty block is accepted even without a surface, while the 1x1 block below has nowhere to
  // lie and stops the program.
  d.PutImage(0, 0, Block(0, 0));
  EXPECT_EQ(d.GetPixel(0, 0), -1);
  EXPECT_TRUE(t.m->vga().Pixels().empty());
  ExpectIllegalFunctionCall(t, [&] { d.PutImage(0, 0, Block(1, 1)); });
}

}  // namespace

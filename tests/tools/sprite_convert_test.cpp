// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_end.hpp"
#include "tools/palette8.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_convert.hpp"
#include "tools/sprite_file.hpp"
#include "tools/tool_error.hpp"

namespace {

using tools::Bytes;
using tools::Rgb8;
using tools::Sprite;

// Exercises the sprite format and the conversion of sprites to and from PNG, all in memory.
// DefaultColours turns palette indices into RGB, which supplies both input pixels and expected
// colours. The central rule is how a PNG gets its indices: one carrying the default palette keeps
// them, while another kind is matched by colour and takes the lowest index that fits. The later
// tests cover the size limits and sort damaged files into those refused, seen as text from
// ErrorOf, and those merely warned about.
std::vector<Rgb8> DefaultColours(const std::vector<std::uint8_t>& indices) {
  std::vector<Rgb8> colours;
  for (const std::uint8_t i : indices) colours.push_back(tools::DefaultPalette8()[i]);
  return colours;
}

std::string ErrorOf(const auto& action) {
  return testing_support::ErrorOf<tools::ToolError>(action);
}

TEST(SpriteConvert, IndexedPngWithTheDefaultPaletteKeepsEveryIndexAndRoundTrips) {
  // 0, 16 and 248 are all black and 15 and 31 both white: only the index tells them apart.
  const std::vector<std::uint8_t> indices = {0, 16, 248, 15, 31, 64, 255, 1, 2, 3, 4, 5};
  // Writing the default palette itself is what makes the indices count. Matched by colour, 16 and
  // 248 would both come back as 0, and 31 as 15.
  const Bytes png = tools::EncodeIndexedPng(4, 3, indices, tools::DefaultPalette8());
  const Sprite sprite = tools::SpriteFromPng(tools::DecodePng(png, "in.png"), "in.png");
  EXPECT_EQ(sprite.width, 4);
  EXPECT_EQ(sprite.height, 3);
  EXPECT_EQ(sprite.pixels, indices);

  const Bytes spr = tools::EncodeSpr(sprite);
  // The magic, one byte of width, one byte of height, then a seventh byte written as 0; the pixels
  // follow directly.
  const Bytes expected_head = {'V', 'S', 'p', 'r', 4, 3, 0};
  ASSERT_EQ(spr.size(), 7u + indices.size());
  EXPECT_EQ(Bytes(spr.begin(), spr.begin() + 7), expected_head);
  EXPECT_EQ(Bytes(spr.begin() + 7, spr.end()), indices);

  std::vector<std::string> warnings;
  const Sprite back = tools::DecodeSpr(spr, "x.spr", warnings);
  EXPECT_TRUE(warnings.empty());
  const tools::PngImage shown = tools::DecodePng(tools::SpriteToPng(back), "out.png");
  // Stops here if the PNG is not indexed, as the checks of palette and indices below would mean
  // nothing.
  ASSERT_TRUE(shown.indexed);
  EXPECT_EQ(shown.palette.size(), 256u);
  EXPECT_EQ(shown.indices, indices);
  EXPECT_EQ(shown.colours, DefaultColours(indices));
}

TEST(SpriteConvert, OtherPngsAreMatchedByColourLowestIndexFirst) {
  // The colours below are taken from entries 248, 31, 64 and 7: black falls to 0 and white to 15,
  // while the other two keep their numbers.
  const std::vector<std::uint8_t> wanted = {0, 15, 64, 7};
  // An RGB PNG, and an indexed one whose palette is ordered differently.
  const std::vector<Rgb8> colours = DefaultColours({248, 31, 64, 7});
  const Bytes rgb = tools::EncodeRgbPng(2, 2, colours);
  EXPECT_EQ(tools::SpriteFromPng(tools::DecodePng(rgb, "a"), "a").pixels, wanted);

  // The palette is reversed and so are the indices: pixel 0 holds 3, which is colours[0], black.
  // Keeping the stored indices would give 3, 2, 1, 0 instead of the wanted result.
  const std::vector<Rgb8> own_palette = {colours[3], colours[2], colours[1], colours[0]};
  const Bytes indexed =
      tools::EncodeIndexedPng(2, 2, std::vector<std::uint8_t>{3, 2, 1, 0}, own_palette);
  EXPECT_EQ(tools::SpriteFromPng(tools::DecodePng(indexed, "b"), "b").pixels, wanted);
}

TEST(SpriteConvert, RefusesAColourOutsideTheDefaultPaletteNamingThePixel) {
  // Five pixels keep a colour from the palette, so the message must point at the changed one:
  // pixel 5 in rows of 3 is column 2, row 1, both counted from 0.
  std::vector<Rgb8> colours = DefaultColours(std::vector<std::uint8_t>(6, 1));
  colours[5] = {1, 2, 3};  // pixel (2, 1) of a 3x2 sprite
  const tools::PngImage png = tools::DecodePng(tools::EncodeRgbPng(3, 2, colours), "odd.png");
  const std::string error = ErrorOf([&] { tools::SpriteFromPng(png, "odd.png"); });
  EXPECT_NE(error.find("odd.png"), std::string::npos) << error;
  EXPECT_NE(error.find("pixel (2, 1)"), std::string::npos) << error;
  EXPECT_NE(error.find("#010203"), std::string::npos) << error;
}

TEST(SpriteConvert, RefusesSizesTheGameCannotHold) {
  struct Case {
    int width, height;
    bool fits;
  };
  // Two limits apply, 398 pixels in all and 200 rows. 2x199 is exactly 398 and fits, 19x21 is 399
  // and does not; 1x201 and 1x398 have few enough pixels but too many rows. 256x1 is within both,
  // but its width does not fit in the header's single byte.
  for (const Case c : {Case{8, 8, true}, Case{1, 200, true}, Case{1, 201, false},
                       Case{1, 255, false}, Case{2, 199, true}, Case{1, 398, false},
                       Case{20, 20, false}, Case{256, 1, false}, Case{19, 21, false}}) {
    const tools::PngImage png = tools::DecodePng(
        tools::EncodeIndexedPng(
            c.width, c.height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(c.width * c.height), 1),
            tools::DefaultPalette8()),
        "s.png");
    const std::string error = ErrorOf([&] { tools::SpriteFromPng(png, "s.png"); });
    EXPECT_EQ(error.empty(), c.fits) << c.width << "x" << c.height << ": " << error;
  }
}

TEST(SpriteFile, RefusesWhatTheGameWouldMisread) {
  struct Case {
    const char* what;
    Bytes file;
    const char* message;  // empty: accepted
  };
  // The two oversized files carry no pixels at all and must still be refused for their size, so
  // the size has to be checked before the pixels are counted. The accepted file has 9 as its
  // seventh byte: a value other than 0 there is no fault.
  const std::vector<Case> cases = {
      {"magic in other case", {'v', 'S', 'p', 'r', 1, 1, 0, 5}, "not a sprite"},
      {"too short for the magic", {'V', 'S'}, "not a sprite"},
      {"header cut off", {'V', 'S', 'p', 'r', 2}, "ends inside its header"},
      {"pixels missing", {'V', 'S', 'p', 'r', 2, 2, 0, 1, 2, 3}, "holds 3 of its 4 pixels"},
      {"larger than the slot", {'V', 'S', 'p', 'r', 20, 20, 0}, "slot holds 398"},
      {"taller than the screen", {'V', 'S', 'p', 'r', 1, 201, 0}, "at most 200 pixels high"},
      {"fine", {'V', 'S', 'p', 'r', 2, 1, 9, 1, 2}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    const std::string error = ErrorOf([&] { tools::DecodeSpr(c.file, "f.spr", warnings); });
    if (*c.message == '\0') {
      EXPECT_EQ(error, "") << c.what;
    } else {
      EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
  }
}

TEST(SpriteFile, AnEmptySpriteAndTrailingBytesAreOnlyWarnedAbout) {
  std::vector<std::string> warnings;
  // Width 0 with height 5 gives no pixels, so none are missing and the file is accepted.
  const Sprite empty = tools::DecodeSpr(Bytes{'V', 'S', 'p', 'r', 0, 5, 0}, "e.spr", warnings);
  EXPECT_EQ(empty.width * empty.height, 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("draws nothing"), std::string::npos);

  // Emptied so that the count below belongs to the second file alone.
  warnings.clear();
  const Sprite sprite =
      tools::DecodeSpr(Bytes{'V', 'S', 'p', 'r', 3, 2, 0, 1, 2, 3, 4, 5, 6, 7}, "t.spr", warnings);
  // 3 x 2 takes six pixels; the seventh byte is left out of the sprite and gives the warning.
  EXPECT_EQ(sprite.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("never read"), std::string::npos);
}

}  // namespace

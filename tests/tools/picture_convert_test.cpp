// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/default_palette.hpp"
#include "tests/support/program_end.hpp"
#include "tools/picture_convert.hpp"
#include "tools/picture_file.hpp"
#include "tools/png_image.hpp"
#include "tools/tool_error.hpp"

namespace {

using tools::Bytes;
using tools::Picture;
using tools::Rgb8;

// Exercises the DMP picture format and its conversion to and from PNG. The tests build a Picture,
// a PNG or raw bytes in memory, pass them through the encoders and decoders, and compare the
// result with what went in; names such as "p.png" are labels for messages, not files on disk. A
// refusal is caught by ErrorOf and becomes text to search, with an empty text standing for
// success. Files that are odd but readable come back through the caller's warnings vector instead.
std::string ErrorOf(const auto& action) {
  return testing_support::ErrorOf<tools::ToolError>(action);
}

// Every pixel different enough to catch a flipped or shifted row.
Picture Pattern() {
  Picture p;
  // Red alone makes each entry unique, and entry 1 comes out as (1, 254, 7), three different
  // values, so the layout test can tell blue, green and red apart.
  for (std::size_t i = 0; i < p.palette.size(); ++i) {
    p.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i * 7)};
  }
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    // The sum wraps at 256. The corners become 0 (top left), 59 (top right), 85 (bottom left) and
    // 144 (bottom right), so a picture flipped either way cannot pass.
    p.pixels[i] = static_cast<std::uint8_t>((i / 320) * 3 + (i % 320) * 5);
  }
  return p;
}

TEST(PictureFile, LayoutIsHeaderPaletteThenRowsBottomFirst) {
  const Picture p = Pattern();
  const Bytes dmp = tools::EncodeDmp(p);
  // 782 is the 14-byte header plus 256 palette entries of 3 bytes; 64000 is 320 x 200 pixels of
  // one byte each.
  ASSERT_EQ(dmp.size(), 782u + 64000u);
  EXPECT_EQ(dmp[0], 'D');
  EXPECT_EQ(dmp[1], 'M');
  // The bytes are promoted to int, so the result is signed: it compares with plain literals here
  // and needs a cast before it can serve as an index.
  const auto le32 = [&](std::size_t at) {
    return dmp[at] | dmp[at + 1] << 8 | dmp[at + 2] << 16 | dmp[at + 3] << 24;
  };
  EXPECT_EQ(le32(2), 64782);
  EXPECT_EQ(le32(6), 0);
  // D, the offset of the pixels, is also where the palette ends, which is why palette positions
  // below are counted back from it.
  const std::size_t d = static_cast<std::size_t>(le32(10));
  EXPECT_EQ(d, 782u);
  // Entry 1 is stored blue, green, red at D - 768 + 3.
  EXPECT_EQ(dmp[d - 768 + 3], p.palette[1].b);
  EXPECT_EQ(dmp[d - 768 + 4], p.palette[1].g);
  EXPECT_EQ(dmp[d - 768 + 5], p.palette[1].r);
  // The first stored byte is the bottom-left pixel, the last the top-right one.
  EXPECT_EQ(dmp[d], p.pixels[199 * 320]);
  EXPECT_EQ(dmp[d + 319], p.pixels[199 * 320 + 319]);
  // 63680 is 199 * 320, the start of the last stored row, which holds the top row of the picture.
  EXPECT_EQ(dmp[d + 63680], p.pixels[0]);
  EXPECT_EQ(dmp[d + 63999], p.pixels[319]);
}

TEST(PictureConvert, IndexedPngRoundTripsThroughTheDmp) {
  const Picture p = Pattern();
  const Bytes png = tools::EncodeIndexedPng(320, 200, p.pixels, p.palette);
  const Picture from_png = tools::PictureFromPng(tools::DecodePng(png, "p.png"), "p.png");
  std::vector<std::string> warnings;
  const Picture read = tools::DecodeDmp(tools::EncodeDmp(from_png), "p.dmp", warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(read.pixels, p.pixels);
  EXPECT_EQ(read.palette, p.palette);
  // kStored has to hand the palette back unchanged. Dropping low bits, as kAsShown does, would
  // make the colours differ from those of the first PNG.
  const tools::PngImage back =
      tools::DecodePng(tools::PictureToPng(read, tools::PictureColours::kStored), "b.png");
  EXPECT_EQ(back.indices, p.pixels);
  EXPECT_EQ(back.colours, tools::DecodePng(png, "p.png").colours);
}

TEST(PictureConvert, RgbPngGetsItsColoursNumberedInOrderOfAppearance) {
  std::vector<Rgb8> colours(64000, Rgb8{10, 20, 30});
  for (std::size_t x = 0; x < 320; ++x) colours[100 * 320 + x] = {200, 0, 0};
  // Written last but scanned first, so this colour must get number 0. The background follows at
  // pixel 1, and the red of row 100 comes third.
  colours[0] = {1, 1, 1};
  const Picture p =
      tools::PictureFromPng(tools::DecodePng(tools::EncodeRgbPng(320, 200, colours), "r"), "r");
  EXPECT_EQ(p.palette[0], (Rgb8{1, 1, 1}));
  EXPECT_EQ(p.palette[1], (Rgb8{10, 20, 30}));
  EXPECT_EQ(p.palette[2], (Rgb8{200, 0, 0}));
  // Entries that no pixel asked for stay black.
  EXPECT_EQ(p.palette[3], (Rgb8{0, 0, 0}));
  EXPECT_EQ(p.pixels[0], 0);
  EXPECT_EQ(p.pixels[1], 1);
  EXPECT_EQ(p.pixels[100 * 320 + 5], 2);
}

TEST(PictureConvert, AsShownDropsTheLowTwoBitsAsTheDacDoes) {
  Picture p;
  p.palette[0] = {255, 128, 3};
  p.palette[1] = {4, 7, 252};
  const tools::PngImage shown =
      tools::DecodePng(tools::PictureToPng(p, tools::PictureColours::kAsShown), "s");
  using machine::DacLevelTo8Bit;
  // Each byte loses two bits on its way to a 6-bit level: 255 gives 63, 128 gives 32 and 3 gives
  // 0. In the second entry 4 and 7 both give 1.
  EXPECT_EQ(shown.palette[0], (Rgb8{DacLevelTo8Bit(63), DacLevelTo8Bit(32), 0}));
  EXPECT_EQ(shown.palette[1], (Rgb8{DacLevelTo8Bit(1), DacLevelTo8Bit(1), DacLevelTo8Bit(63)}));
  // Pins full brightness to a literal, so the check does not rest on DacLevelTo8Bit alone.
  EXPECT_EQ(shown.palette[0].r, 255);
}

TEST(PictureConvert, RefusesAWrongSizeOrTooManyColours) {
  const Bytes small = tools::EncodeRgbPng(320, 199, std::vector<Rgb8>(320 * 199));
  EXPECT_NE(ErrorOf([&] {
              tools::PictureFromPng(tools::DecodePng(small, "s"), "s");
            }).find("is 320x199; a picture must be 320x200"),
            std::string::npos);

  std::vector<Rgb8> many(64000);
  // Low byte in red, high byte in green: pixel 256 is (0, 1, 0), the 257th colour. The pixels
  // after it stay black like pixel 0 and add none.
  for (std::size_t i = 0; i < 257; ++i) {
    many[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0};
  }
  const tools::PngImage png = tools::DecodePng(tools::EncodeRgbPng(320, 200, many), "m");
  EXPECT_NE(ErrorOf([&] { tools::PictureFromPng(png, "m"); }).find("more than 256 colours"),
            std::string::npos);
  many[256] = many[255];  // exactly 256 colours is fine
  EXPECT_EQ(ErrorOf([&] {
              tools::PictureFromPng(tools::DecodePng(tools::EncodeRgbPng(320, 200, many), "m"),
                                    "m");
            }),
            "");
}

TEST(PictureFile, ReportsFilesTheGameWouldMisread) {
  const Bytes good = tools::EncodeDmp(Pattern());
  // Changes just the pixel offset, stored low byte first at bytes 10 to 13; the size field and the
  // rest keep their good values.
  const auto with_offset = [&](std::uint32_t d) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i)
      b[10 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d >> (8 * i));
    return b;
  };
  struct Case {
    const char* what;
    Bytes file;
    const char* message;
  };
  // An offset of 767 would put the palette one byte before the file. Cutting 320 bytes leaves
  // 64000 - 320 = 63680 pixels, and an offset beyond the end counts as 0 pixels, not as a negative
  // number.
  const std::vector<Case> cases = {
      {"wrong magic", Bytes{'D', 'N', 0, 0}, "does not begin with \"DM\""},
      {"empty", Bytes{}, "does not begin with \"DM\""},
      {"header cut off", Bytes{'D', 'M', 1, 2, 3}, "ends inside its 14-byte header"},
      {"offset below 768", with_offset(767), "below 768"},
      {"rows missing", Bytes(good.begin(), good.end() - 320), "holds 63680 of the 64000"},
      {"offset past the end", with_offset(100000), "holds 0 of the 64000"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    const std::string error = ErrorOf([&] { tools::DecodeDmp(c.file, "x.dmp", warnings); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }

  // A palette that starts inside the header is read by the game, so only noted.
  std::vector<std::string> warnings;
  // An offset of 768 makes the palette start at byte 0. Taking out 14 bytes leaves 768 + 64000, so
  // all the rows are still there, while the size field goes on saying 64782.
  Bytes overlapping = with_offset(768);
  overlapping.erase(overlapping.begin() + 14, overlapping.begin() + 28);
  tools::DecodeDmp(overlapping, "o.dmp", warnings);
  ASSERT_EQ(warnings.size(), 2u);  // the overlap, and the size field no longer agrees
  EXPECT_NE(warnings[0].find("overlaps the header"), std::string::npos);
}

}  // namespace

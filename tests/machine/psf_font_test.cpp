// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/fontgen/psf_font.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A version 1 font of 256 two-row glyphs, glyph g's rows both g; glyph 1 shows
// U+263A and stands in for U+25CB, glyph 2 shows 'A' and has a sequence after it.
Bytes Psf1() {
  Bytes b = {0x36, 0x04, 0x02, 2};
  for (int g = 0; g < 256; ++g) b.insert(b.end(), 2, static_cast<std::uint8_t>(g));
  auto word = [&](unsigned w) {
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
  };
  word(0xFFFF);  // glyph 0: nothing
  word(0x263A), word(0x25CB), word(0xFFFF);
  word(0x0041), word(0xFFFE), word(0x0042), word(0x0301), word(0xFFFF);
  return b;
}

// A version 2 font of 3 one-row glyphs with a UTF-8 table.
Bytes Psf2() {
  Bytes b = {0x72, 0xB5, 0x4A, 0x86};
  for (std::uint32_t v : {0u, 32u, 1u, 3u, 1u, 1u, 8u}) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  b.insert(b.end(), {0x11, 0x22, 0x33});
  b.insert(b.end(), {'a', 0xFF});               // glyph 0: 'a'
  b.insert(b.end(), {0xE2, 0x96, 0x88, 0xFF});  // glyph 1: U+2588
  b.insert(b.end(), {0xC3, 0xFE, 'x', 0xFF});   // glyph 2: a broken byte, a sequence
  return b;
}

TEST(PsfFont, ReadsBothVersionsWithTheirUnicodeTables) {
  std::string error;
  const auto v1 = fontgen::ParsePsf(Psf1(), error);
  ASSERT_TRUE(v1) << error;
  EXPECT_EQ(v1->height, 2);
  ASSERT_EQ(v1->glyphs.size(), 256u);
  EXPECT_EQ(v1->glyphs[7], (std::vector<std::uint8_t>{7, 7}));
  EXPECT_EQ(v1->by_unicode.at(0x263A).glyph, 1u);
  EXPECT_TRUE(v1->by_unicode.at(0x263A).primary);
  EXPECT_FALSE(v1->by_unicode.at(0x25CB).primary);
  EXPECT_EQ(v1->by_unicode.at(0x41).glyph, 2u);
  EXPECT_EQ(v1->by_unicode.count(0x42), 0u);  // only part of a sequence

  const auto v2 = fontgen::ParsePsf(Psf2(), error);
  ASSERT_TRUE(v2) << error;
  EXPECT_EQ(v2->height, 1);
  EXPECT_EQ(v2->by_unicode.at('a').glyph, 0u);
  EXPECT_EQ(v2->by_unicode.at(0x2588).glyph, 1u);
  EXPECT_EQ(v2->glyphs[1], (std::vector<std::uint8_t>{0x22}));
  EXPECT_EQ(v2->by_unicode.count('x'), 0u);
}

TEST(PsfFont, TruncatedOrForeignFilesAreRefusedWithoutReadingPastTheEnd) {
  // Every cut inside the header or the glyphs is refused; a cut table only loses
  // characters.
  for (const auto& [whole, glyphs_end] : {std::pair{Psf1(), 4u + 512u}, {Psf2(), 32u + 3u}}) {
    for (std::size_t size = 0; size < whole.size(); ++size) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      std::string error;
      EXPECT_EQ(fontgen::ParsePsf(cut, error).has_value(), size >= glyphs_end) << size;
    }
  }
  std::string error;
  EXPECT_FALSE(fontgen::ParsePsf(Bytes{'B', 'M', 0, 0}, error));
  EXPECT_EQ(error, "not a PSF font");
  Bytes wide = Psf2();
  wide[28] = 9;  // 9 pixels wide
  EXPECT_FALSE(fontgen::ParsePsf(wide, error));
}

}  // namespace

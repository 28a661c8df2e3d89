// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_machine.hpp"
#include "tools/level_render.hpp"
#include "tools/palette8.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_file.hpp"
#include "tools/sprite_folder.hpp"
#include "tools/tool_error.hpp"

namespace {

using tools::Sprite;

Sprite Solid(std::uint8_t colour) {
  return Sprite{8, 8, std::vector<std::uint8_t>(64, colour)};
}

constexpr std::uint8_t kWall = 4, kGold = 14, kHero = 9, kMonster = 10;
const tools::LevelSprites kSprites{Solid(kWall), Solid(kGold), Solid(kHero), Solid(kMonster)};

tools::Screen Render(const std::string& text, int level,
                     std::vector<std::string>* warnings = nullptr) {
  std::vector<std::string> ignored;
  return tools::RenderLevel(tools::Bytes(text.begin(), text.end()), level, kSprites,
                            warnings != nullptr ? *warnings : ignored);
}

std::string Rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

// The top-left pixel of each 8x8 cell drawn, and that nothing else is drawn below the text.
TEST(LevelRender, CellsLandAtTheGamesCentredPositions) {
  // Four columns after the first and three line ends: margins 139.5 and 83.5, which
  // round half to even to 140 and 84.
  const auto screen = Render("1\r\n" + Rows({"#####", "#S.G#", "#####"}) + "2Q", 1);
  EXPECT_EQ(screen.GetPixel(140, 84), kWall);
  EXPECT_EQ(screen.GetPixel(140 + 32 + 7, 84 + 16 + 7), kWall);
  EXPECT_EQ(screen.GetPixel(148, 92), kHero);
  EXPECT_EQ(screen.GetPixel(156, 92), kGold);
  EXPECT_EQ(screen.GetPixel(164, 92), kMonster);
  EXPECT_EQ(screen.GetPixel(139, 84), 0);
  EXPECT_EQ(screen.GetPixel(180, 84), 0);
  EXPECT_EQ(screen.GetPixel(0, 8), kGold);  // the icon before the gold count
}

TEST(LevelRender, AFullWidthMapFillsTheScreenFromTheLeftEdge) {
  // 40 columns and 15 line ends: column c at x = 8c, row r at y = 8r + 36. Cells past
  // column 39 are neither drawn nor widen the map.
  std::vector<std::string> rows(15, "#" + std::string(38, ' ') + "#");
  rows.front() = rows.back() = std::string(40, '#');
  rows[1] = "#S" + std::string(37, '.') + "#..";
  const auto screen = Render("1\r\n" + Rows(rows) + "2Q", 1);
  EXPECT_EQ(screen.GetPixel(0, 36), kWall);
  EXPECT_EQ(screen.GetPixel(319, 36), kWall);
  EXPECT_EQ(screen.GetPixel(8, 44), kHero);
  EXPECT_EQ(screen.GetPixel(16, 44), kGold);
  EXPECT_EQ(screen.GetPixel(312, 44), kWall);
  EXPECT_EQ(screen.GetPixel(319, 36 + 8 * 14 + 7), kWall);
}

TEST(LevelRender, UsesTheWallAndMonsterOfTheLevelsStyle) {
  testing_support::TempFolder folder;
  const char* names[] = {"Brick",    "Ice",   "Fire",   "Boulder", "Floor",
                         "DravickD", "Growl", "Growl2", "Growl3",  "Growl4"};
  std::uint8_t colour = 40;
  for (const char* name : names) {
    const tools::Bytes spr = tools::EncodeSpr(Solid(colour++));
    folder.Write(std::string(name) + ".spr", std::string(spr.begin(), spr.end()));
  }
  std::vector<std::string> warnings;
  struct Case {
    int level;
    std::uint8_t wall, monster;
  };
  for (const Case c :
       {Case{1, 41, 47}, Case{2, 42, 48}, Case{3, 43, 49}, Case{4, 40, 46}, Case{5, 41, 47}}) {
    const auto sprites = tools::LoadLevelSprites(folder.path(), c.level, warnings);
    EXPECT_EQ(sprites.wall.pixels[0], c.wall) << c.level;
    EXPECT_EQ(sprites.monster.pixels[0], c.monster) << c.level;
    EXPECT_EQ(sprites.gold.pixels[0], 44);
    EXPECT_EQ(sprites.hero.pixels[0], 45);
  }
  EXPECT_TRUE(warnings.empty());
}

TEST(LevelRender, FindsSpritesWithoutRegardToCaseAndFallsBackToPng) {
  testing_support::TempFolder folder;
  const tools::Bytes spr = tools::EncodeSpr(Solid(3));
  folder.Write("FLOOR.SPR", std::string(spr.begin(), spr.end()));
  const tools::Bytes png =
      tools::EncodeIndexedPng(8, 8, std::vector<std::uint8_t>(64, 7), tools::DefaultPalette8());
  folder.Write("ice.png", std::string(png.begin(), png.end()));
  std::vector<std::string> warnings;
  EXPECT_EQ(tools::LoadSpriteFromFolder(folder.path(), "Floor", warnings).pixels[0], 3);
  EXPECT_EQ(tools::LoadSpriteFromFolder(folder.path(), "Ice", warnings).pixels[0], 7);
  try {
    tools::LoadSpriteFromFolder(folder.path(), "Fire", warnings);
    ADD_FAILURE() << "a missing sprite must be refused";
  } catch (const tools::ToolError& e) {
    EXPECT_NE(std::string(e.what()).find("no Fire.spr or Fire.png"), std::string::npos);
  }
}

TEST(LevelRender, RefusesALevelTheGameCannotFind) {
  const std::string text = "1\r\n" + Rows({"###", "#S#", "###"}) + "2Q";
  EXPECT_THROW(Render(text, 3), tools::ToolError);
  EXPECT_THROW(Render(text, 2), tools::ToolError);  // found, but no "3" ends it
}

TEST(LevelRender, ImagesOffTheScreenAreLeftOutWithAWarning) {
  // A hero on row 31 of a 31-row map lies below the surface; the game would stop there.
  std::vector<std::string> rows(30, "");
  rows.push_back(" S");
  std::vector<std::string> warnings;
  Render("1\r\n" + Rows(rows) + "2Q", 1, &warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("the hero at pixel"), std::string::npos) << warnings[0];
}

TEST(LevelRender, TitleGetsItsGradientAndThePasswordIsCentredOnRow24) {
  std::string text;
  for (int n = 1; n <= 4; ++n) text += std::to_string(n) + "\r\n" + Rows({"###", "#S#", "###"});
  const auto screen = Render(text + "5Q", 4);
  // "LEVEL  4 " on row 1: its set pixels take colour 64 + y, none stays 15.
  bool any_title_pixel = false;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 72; ++x) {
      const int c = screen.GetPixel(x, y);
      EXPECT_TRUE(c == 0 || c == 64 + y) << x << "," << y << ": " << c;
      any_title_pixel = any_title_pixel || c == 64 + y;
    }
  }
  EXPECT_TRUE(any_title_pixel);
  // "mackerel", 8 letters: column 16.5 rounds half to even to 16, so x 120..183 on
  // y 184..191, and the "m" reaches its cell's left edge.
  bool password_drawn = false, left_edge = false;
  for (int y = 184; y < 192; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int c = screen.GetPixel(x, y);
      if (c == 0)
        continue;
      EXPECT_EQ(c, 15);
      EXPECT_GE(x, 120);
      EXPECT_LT(x, 184);
      password_drawn = true;
      left_edge = left_edge || x == 120;
    }
  }
  EXPECT_TRUE(password_drawn);
  EXPECT_TRUE(left_edge);
}

}  // namespace

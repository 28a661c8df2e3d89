// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "play/load_level.hpp"
#include "tests/play/play_rig.hpp"
#include "tests/support/text_reference.hpp"

namespace {

using play_test::LevelFile;
using play_test::PlayRig;

void Load(PlayRig& rig, float level) {
  rig.values.level_number = level;
  rig.state.gold_left = 0;  // as StartMission does
  play::LoadLevel(rig.m(), rig.state, rig.values, rig.sprites);
}

TEST(LoadLevel, MarginsCentreTheDrawnArea) {
  struct Case {
    std::vector<std::string> rows;
    float top, left;
  };
  const std::vector<Case> cases = {
      {std::vector<std::string>(15, "#"), 35.5f, 155.5f},
      {{std::string(40, '#')}, 91.5f, -0.5f},
      {{}, 95.5f, 155.5f},
      {{"SGG", "GG"}, 87.5f, 155.5f},  // marks do not widen the drawn area
      {{"GGS"}, 91.5f, 155.5f},
  };
  for (const Case& c : cases) {
    PlayRig rig(LevelFile({c.rows}));
    Load(rig, 1);
    EXPECT_EQ(rig.state.top_margin, c.top);
    EXPECT_EQ(rig.state.left_margin, c.left);
  }
}

TEST(LoadLevel, EmptyMapDrawsNothing) {
  PlayRig rig(LevelFile({{}}));
  rig.m().display().FillBox(0, 0, 319, 199, 7);  // what the screen held before: cleared
  Load(rig, 1);
  EXPECT_EQ(rig.state.gold_left, 0);
  EXPECT_EQ(rig.state.last_level, 1);
  for (int y = 30; y < 180; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(rig.Pixel(x, y), 0) << x << "," << y;
  }
}

TEST(LoadLevel, DrawsWallsAndGoldAtTheirCellsInTheLevelsStyle) {
  PlayRig rig(LevelFile({{"#.#"}, {"#.#"}}));
  for (float level : {1.0f, 2.0f}) {
    Load(rig, level);
    // MapLastCol 2, MapLastRow 1: cell (c, r) at x = 8c + 148, y = 8r + 92.
    const int style = static_cast<int>(level) % 4;
    EXPECT_EQ(rig.Pixel(148, 92), play_test::kWallColour + style);
    EXPECT_EQ(rig.Pixel(156 + 7, 92 + 7), play_test::kGoldColour);
    EXPECT_EQ(rig.Pixel(164, 92), play_test::kWallColour + style);
    EXPECT_EQ(rig.state.gold_left, 1);
    EXPECT_EQ(rig.state.last_level, level == 2 ? 1 : 0);
  }
}

TEST(LoadLevel, LongRowsAreStoredButNeitherDrawnNorCounted) {
  PlayRig rig(LevelFile({{std::string(40, '#') + "....."}}));
  Load(rig, 1);
  EXPECT_EQ(rig.state.map.Stored(44, 0), play::kGoldCode);
  EXPECT_EQ(rig.state.gold_left, 0);
  EXPECT_EQ(rig.state.left_margin, -0.5f);
}

TEST(LoadLevel, DigitsAreFloorUnlessTheyAreTheNextMarker) {
  PlayRig rig("1\r\n#5.#\r\n#.2.#\r\n3Q");
  Load(rig, 1);
  EXPECT_EQ(rig.state.map.Stored(1, 0), 53);  // '5' is open floor
  EXPECT_EQ(rig.state.map.Stored(1, 1), play::kGoldCode);
  EXPECT_EQ(rig.state.map.Stored(2, 1), 0);  // the map ended at the '2'
  EXPECT_EQ(rig.state.gold_left, 2);
}

TEST(LoadLevel, StartMarkKeptFromThePreviousLevelWhenMissing) {
  PlayRig rig(LevelFile({{"#  #", "# S#"}, {"####", "#..#"}, {"S S"}}));
  Load(rig, 1);
  EXPECT_EQ(rig.state.hero_col, 2);
  EXPECT_EQ(rig.state.hero_row, 1);
  Load(rig, 2);
  EXPECT_EQ(rig.state.hero_col, 2);
  EXPECT_EQ(rig.state.hero_row, 1);
  Load(rig, 3);  // two marks: the later one counts
  EXPECT_EQ(rig.state.hero_col, 2);
  EXPECT_EQ(rig.state.hero_row, 0);
}

TEST(LoadLevel, MonsterMarksPastTheFifthAreIgnored) {
  PlayRig rig(LevelFile({{"GGGGGGG#"}}));
  Load(rig, 1);
  EXPECT_EQ(rig.state.monster_count, 5);
  EXPECT_EQ(rig.state.monster_cols[5], 4);
  EXPECT_EQ(rig.state.map.Stored(7, 0), play::kWallCode);
}

TEST(LoadLevel, LevelsFromTenOnAreFoundByTheLastDigitOfTheirNumber) {
  // Ten maps, map n holding n gold: markers "1" .. "9", "0", then "1Q".
  std::vector<std::vector<std::string>> ten;
  for (int n = 1; n <= 10; ++n)
    ten.push_back({"#" + std::string(static_cast<std::size_t>(n), '.')});
  struct Case {
    std::string file;
    float level;
    float gold, last_level;
  };
  for (const Case& c : std::vector<Case>{
           {LevelFile(ten), 10, 10, 1},  // "0", ended by the "1" that "Q" follows
           {LevelFile(ten), 11, 1, 0},   // level 1's "1", ended by the first "2"
           {LevelFile({{"#.#"}, {"##"}}), 11, 1, 0},
       }) {
    PlayRig rig(c.file);
    Load(rig, c.level);
    EXPECT_EQ(rig.state.map.Stored(1, 0), play::kGoldCode) << c.level;
    EXPECT_EQ(rig.state.gold_left, c.gold) << c.level;
    EXPECT_EQ(rig.state.last_level, c.last_level) << c.level;
  }
}

TEST(LoadLevel, ColumnSixtyFourAndRowSixteenKeepWhatAnEarlierLevelWrote) {
  std::vector<std::string> big(17, "#");
  big[0] = std::string(65, '#');
  PlayRig rig(LevelFile({big, {"#"}}));
  Load(rig, 1);
  Load(rig, 2);
  EXPECT_EQ(rig.state.map.Stored(64, 0), play::kWallCode);
  EXPECT_EQ(rig.state.map.Stored(0, 16), play::kWallCode);
  EXPECT_EQ(rig.state.map.Stored(63, 0), 0);  // the cleared area ends just before them
  EXPECT_EQ(rig.state.map.Stored(1, 15), 0);
  EXPECT_EQ(rig.state.map.Stored(0, 15), 0);
}

TEST(LoadLevel, TitleTakesTheGradientAndThePasswordStaysWhite) {
  PlayRig rig(LevelFile({{"#"}, {"#"}}));
  Load(rig, 2);
  // "LEVEL  2 " on row 1 from column 1, its white taking colour 64 + y.
  testing_support::TestMachine reference;
  machine::Machine& r = *reference.m;
  r.display().SetMode(machine::VideoMode::k320x200x256);
  r.text().PrintText("LEVEL  2 ", false);
  int title_pixels = 0;
  for (int y = 0; y <= 16; ++y) {
    for (int x = 0; x <= 100; ++x) {
      const int p = rig.Pixel(x, y);
      EXPECT_EQ(p, r.display().GetPixel(x, y) == 15 ? 64 + y : 0) << x << "," << y;
      title_pixels += p != 0;
    }
  }
  EXPECT_GT(title_pixels, 0);
  // "wombat" centred on row 24: (41 - 6) / 2 = 17.5, column 18, in white.
  EXPECT_EQ(testing_support::TextRowDifference(rig.m().vga().Pixels(), 24, 18, "wombat", 15, 1, 40),
            "");
}

TEST(LoadLevel, MissingMarkerEndsTheProgramNamingTheLevel) {
  for (float level : {3.0f, 5.0f}) {
    PlayRig rig(LevelFile({{"#"}, {"#"}}) + "\r\n#\r\n");  // "3" is there, "4" is not
    try {
      Load(rig, level);
      FAIL();
    } catch (const machine::ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
    }
    const std::string expected = level == 3 ? "Level 4 not found" : "Level 5 not found";
    EXPECT_NE(rig.t->diagnostics.str().find(expected), std::string::npos)
        << rig.t->diagnostics.str();
  }
}

// The gradient's rectangle is x 0..100, y 0..16 and takes every colour-15 pixel in it,
// those of images too. A map of 21 line ends puts its first row at y 12..19, and a row
// of 40 cells puts cell 11 at x 88..95 and cell 12 at x 96..103.
TEST(LoadLevel, GradientTakesEveryWhitePixelUpToItsEdgesAndNoFurther) {
  std::vector<std::string> rows(21);
  rows[0] = std::string(11, ' ') + ".#" + std::string(27, ' ');
  PlayRig rig(LevelFile({rows}));
  play_test::FillSolid(rig.sprites.gold_tile.Slot(0), 15);
  play_test::FillSolid(rig.sprites.wall_tiles.Slot(1), 15);
  Load(rig, 1);
  ASSERT_EQ(rig.state.top_margin, 11.5f);
  for (int y = 12; y <= 19; ++y) {
    for (int x = 88; x <= 103; ++x) {
      EXPECT_EQ(rig.Pixel(x, y), x <= 100 && y <= 16 ? 64 + y : 15) << x << "," << y;
    }
  }
}

}  // namespace

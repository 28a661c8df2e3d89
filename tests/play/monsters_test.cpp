// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "machine/keys.hpp"
#include "machine/random.hpp"
#include "tests/play/play_rig.hpp"

namespace {

using play_test::LevelFile;
using play_test::PlayRig;

machine::MachineConfig Seeded(std::uint32_t seed, std::uint64_t stop_at) {
  machine::MachineConfig config;
  config.seed = seed;
  config.frame_limit = stop_at;
  return config;
}

struct Cell {
  float col, row;
  bool operator==(const Cell&) const = default;
};

// The rolls the game will make: the same generator, seeded alike.
std::vector<int> Rolls(std::uint32_t seed, int count) {
  machine::Random random(seed);
  random.SeedRandom();
  std::vector<int> rolls;
  for (int i = 0; i < count; ++i) {
    rolls.push_back(static_cast<int>(std::trunc(random.RandomUnit() * 5.0f)));
  }
  return rolls;
}

// Monsters in a room with pillars chase a standing hero: each pass every monster
// moves at most one cell, only along its rolled axis, towards the hero, never into a
// wall and whether or not another monster is there. Each frame shows what the pass drew, monster
// after monster: a monster that leaves a cell redraws it as gold or floor, then is drawn at its new
// cell. So gold comes back when a monster walks off it, and when two monsters share a cell, the one
// that leaves wipes the other until that one is drawn again.
TEST(Monsters, ChaseAlongTheRolledAxisOnly) {
  const std::vector<std::string> room = {
      "###############",  //
      "#GG. . . . . G#",  //
      "# # # # # # # #",  //
      "#. . . S . . .#",  //
      "# # # # # # # #",  //
      "#G . . . . . G#",  //
      "###############",
  };
  constexpr std::size_t kMonsters = 5;
  constexpr int kMonsterImage = play_test::kMonsterColour + 1;  // level 1
  int shared = 0, wiped = 0;
  for (std::uint32_t seed : {1u, 7u, 42u}) {
    PlayRig rig(LevelFile({room}), Seeded(seed, 64 + 60));
    std::vector<Cell> before = {{1, 1}, {2, 1}, {13, 1}, {1, 5}, {13, 5}};
    std::map<std::pair<int, int>, int> picture;  // what each cell should show
    for (int r = 0; r <= 6; ++r) {
      for (int c = 0; c <= 14; ++c) {
        if (room[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '.')
          picture[{c, r}] = play_test::kGoldColour;
      }
    }
    for (const Cell& cell : before) picture[{int(cell.col), int(cell.row)}] = kMonsterImage;
    std::vector<std::vector<Cell>> passes;
    rig.t->host.OnFrame([&](const machine::FrameView& frame) {
      if (frame.retrace <= 64)
        return;
      std::vector<Cell> after;
      for (std::size_t k = 1; k <= kMonsters; ++k) {
        after.push_back({rig.state.monster_cols[k], rig.state.monster_rows[k]});
      }
      for (std::size_t k = 0; k < kMonsters; ++k) {
        const auto [bc, br] = std::pair{int(before[k].col), int(before[k].row)};
        if (!(after[k] == before[k])) {
          picture[{bc, br}] =
              rig.state.map.Stored(bc, br) == play::kGoldCode ? play_test::kGoldColour : 0;
        }
        picture[{int(after[k].col), int(after[k].row)}] = kMonsterImage;
      }
      for (const auto& [cell, colour] : picture) {
        const int x = play::CellX(rig.state, float(cell.first));
        const int y = play::CellY(rig.state, float(cell.second));
        EXPECT_EQ(frame.pixels[static_cast<std::size_t>(y * 320 + x)], colour)
            << "seed " << seed << " retrace " << frame.retrace << " cell " << cell.first << ","
            << cell.second;
      }
      for (std::size_t k = 0; k < kMonsters; ++k) {
        for (std::size_t j = k + 1; j < kMonsters; ++j) {
          shared += after[k] == after[j];
          wiped += before[k] == before[j] && after[k] == before[k] && !(after[j] == before[j]);
        }
      }
      passes.push_back(after);
      before = after;
    });
    rig.Start();
    const std::vector<int> rolls = Rolls(seed, int(kMonsters * passes.size() + kMonsters));
    std::vector<Cell> from = {{1, 1}, {2, 1}, {13, 1}, {1, 5}, {13, 5}};
    std::size_t roll = 0;
    for (const std::vector<Cell>& after : passes) {
      for (std::size_t k = 0; k < kMonsters; ++k) {
        // A roll of 1 steps one column towards the hero, 2 one row, unless a wall is
        // there or the hero is level on that axis; other monsters are no obstacle.
        const int r = rolls[roll++];
        Cell want = from[k];
        float& along = r == 1 ? want.col : want.row;
        const float hero = r == 1 ? 7.0f : 3.0f;
        const float step = along < hero ? 1.0f : along > hero ? -1.0f : 0.0f;
        Cell next = want;
        (r == 1 ? next.col : next.row) += step;
        if ((r == 1 || r == 2) && step != 0 &&
            rig.state.map.Stored(int(next.col), int(next.row)) != play::kWallCode) {
          along += step;
        }
        EXPECT_EQ(after[k], want) << "seed " << seed << " monster " << k + 1 << " roll " << r;
      }
      from = after;
    }
    EXPECT_FALSE(passes.empty());
  }
  // The seeds make monsters meet, and one leave a shared cell after the other.
  EXPECT_GT(shared, 0);
  EXPECT_GT(wiped, 0);
}

// A monster next to the hero steps onto him as soon as it rolls his axis; the game is
// over at once and the monster after it neither moves nor is drawn.
TEST(Monsters, ContactEndsTheGameBeforeLaterMonstersMove) {
  std::uint32_t seed = 1;
  // Find a seed whose first roll of monster 1 is 1 and whose first two passes give
  // monster 1 no such roll before it: simply the first pass.
  while (Rolls(seed, 1)[0] != 1) ++seed;
  PlayRig rig(LevelFile({{"#######", "#SG   #", "#    G#", "#######"}}), Seeded(seed, 200));
  EXPECT_EQ(rig.Start(), play::PlayExit::kGameOver);
  EXPECT_EQ(rig.m().clock().RetraceCount(), 64u);  // in the first pass, before any wait
  EXPECT_EQ(rig.state.monster_cols[1], 1);
  EXPECT_EQ(rig.state.monster_cols[2], 5);
  EXPECT_EQ(rig.state.monster_rows[2], 2);
  // It was drawn on the hero's cell before the test: MapLastCol 6, MapLastRow 4.
  EXPECT_EQ(rig.Pixel(8 * 1 + 132, 8 * 1 + 80), play_test::kMonsterColour + 1);
}

// The hero walks onto a monster that stays put for the first pass: nothing happens
// during his move, and the next pass ends the game when that monster is handled.
TEST(Monsters, HeroWalkingOntoAMonsterEndsTheGameInTheNextPass) {
  std::uint32_t seed = 1;
  while (Rolls(seed, 1)[0] == 1) ++seed;
  PlayRig rig(LevelFile({{"######", "#SG .#", "######"}}), Seeded(seed, 200));
  rig.Press(60, machine::keys::kRight);
  EXPECT_EQ(rig.Start(), play::PlayExit::kGameOver);
  EXPECT_EQ(rig.m().clock().RetraceCount(), 72u);  // the whole move of retraces 65..72
  EXPECT_EQ(rig.state.hero_col, 2);
  EXPECT_EQ(rig.state.monster_cols[1], 2);
  // MapLastCol 5, MapLastRow 3: the monster was drawn over the hero at (2, 1).
  EXPECT_EQ(rig.Pixel(8 * 2 + 136, 8 * 1 + 84), play_test::kMonsterColour + 1);
}

// A monster with one wall cell straight between it and the hero never gets past it
// while the hero stands: its roll along that axis is blocked, the other finds him level.
TEST(Monsters, MonstersBehindASingleWallStayWhereTheyAre) {
  const std::vector<std::string> cross = {
      "#######",  //
      "#  G  #",  //
      "#  #  #",  //
      "#G#S#G#",  //
      "#  #  #",  //
      "#  G  #",  //
      "#######",
  };
  PlayRig rig(LevelFile({cross}), Seeded(3, 64 + 100));
  EXPECT_FALSE(rig.Start().has_value());  // still playing after 100 passes
  const std::vector<Cell> start = {{3, 1}, {1, 3}, {5, 3}, {3, 5}};
  for (std::size_t k = 1; k <= 4; ++k) {
    EXPECT_EQ((Cell{rig.state.monster_cols[k], rig.state.monster_rows[k]}), start[k - 1]) << k;
  }
}

// Level n draws its monsters, at the start and in every pass, with image n MOD 4.
TEST(Monsters, EachLevelDrawsItsMonstersWithImageLevelMod4) {
  const std::vector<std::string> pen = {"#####", "#G#S#", "#####"};
  for (float level : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
    PlayRig rig(LevelFile({pen, pen, pen, pen, pen}), Seeded(1, 64 + 3));
    rig.values.level_number = level;
    std::vector<int> seen;  // the monster's cell, (1, 1) at x 148, y 92, in each frame
    rig.t->host.OnFrame(
        [&](const machine::FrameView& frame) { seen.push_back(frame.pixels[92 * 320 + 148]); });
    rig.Start();
    const int image = play_test::kMonsterColour + static_cast<int>(level) % 4;
    ASSERT_GE(seen.size(), 66u);
    EXPECT_EQ(seen[63], image) << level;  // drawn before the fade-in
    EXPECT_EQ(seen[65], image) << level;  // drawn again by the second pass
  }
}

TEST(Monsters, NoMonstersNothingMovesOrIsDrawn) {
  PlayRig rig(LevelFile({{"####", "#S.#", "####"}}), Seeded(3, 64 + 20));
  rig.Start();
  EXPECT_EQ(rig.state.monster_count, 0);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int p = rig.Pixel(x, y);
      EXPECT_FALSE(p >= play_test::kMonsterColour && p < play_test::kMonsterColour + 4);
    }
  }
}

}  // namespace

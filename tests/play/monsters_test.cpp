// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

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
// moves at most one cell, only along its rolled axis, towards the hero and never into
// a wall; gold they walk over is drawn again when they leave it.
TEST(Monsters, ChaseAlongTheRolledAxisOnly) {
  const std::vector<std::string> room = {
      "###############",  //
      "#G . . . . . G#",  //
      "# # # # # # # #",  //
      "#. . . S . . .#",  //
      "# # # # # # # #",  //
      "#G . . . . . G#",  //
      "###############",
  };
  for (std::uint32_t seed : {1u, 7u, 42u}) {
    PlayRig rig(LevelFile({room}), Seeded(seed, 64 + 60));
    std::vector<std::vector<Cell>> passes;
    rig.t->host.OnFrame([&](const machine::FrameView& frame) {
      if (frame.retrace <= 64)
        return;
      std::vector<Cell> cells;
      for (std::size_t k = 1; k <= 4; ++k) {
        cells.push_back({rig.state.monster_cols[k], rig.state.monster_rows[k]});
      }
      passes.push_back(cells);
      // Every gold cell that nobody stands on shows gold.
      for (int r = 0; r <= 6; ++r) {
        for (int c = 0; c <= 14; ++c) {
          if (rig.state.map.Stored(c, r) != play::kGoldCode)
            continue;
          if (std::find(cells.begin(), cells.end(), Cell{float(c), float(r)}) != cells.end())
            continue;
          const int x = play::CellX(rig.state, float(c)), y = play::CellY(rig.state, float(r));
          EXPECT_EQ(frame.pixels[static_cast<std::size_t>(y * 320 + x)], play_test::kGoldColour);
        }
      }
    });
    const auto exit = rig.Start();
    const std::vector<int> rolls = Rolls(seed, 4 * static_cast<int>(passes.size()) + 4);
    std::vector<Cell> before = {{1, 1}, {13, 1}, {1, 5}, {13, 5}};
    std::size_t roll = 0;
    for (const std::vector<Cell>& after : passes) {
      for (std::size_t k = 0; k < 4; ++k) {
        const int r = rolls[roll++];
        const Cell b = before[k], a = after[k];
        const float dc = a.col - b.col, dr = a.row - b.row;
        EXPECT_TRUE(r == 1 || dc == 0);
        EXPECT_TRUE(r == 2 || dr == 0);
        EXPECT_LE(std::abs(dc) + std::abs(dr), 1);
        if (dc != 0) {
          EXPECT_LT(std::abs(a.col - 7), std::abs(b.col - 7));
        }
        if (dr != 0) {
          EXPECT_LT(std::abs(a.row - 3), std::abs(b.row - 3));
        }
        EXPECT_NE(rig.state.map.Stored(int(a.col), int(a.row)), play::kWallCode);
      }
      before = after;
    }
    EXPECT_FALSE(passes.empty());
    (void)exit;
  }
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

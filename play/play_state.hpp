// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "play/level_map.hpp"

namespace play {

// Hero directions.
inline constexpr float kStanding = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4;

// Everything play keeps between passes and between levels. The numbers are the
// game's 32-bit floats.
struct PlayState {
  LevelMap map;

  float hero_col = 0, hero_row = 0;
  float hero_direction = kStanding;
  float hero_step_x = 0, hero_step_y = 0;
  float gold_left = 0;
  float level_done = 0;
  int gold_taken = 0;  // this level's, for the program around the game; play never reads it

  // Monster k (1..monster_count) stands in entry k; entry 0 is never written.
  static constexpr int kMonsterSlots = 5;
  float monster_count = 0;
  std::array<float, kMonsterSlots + 1> monster_cols{}, monster_rows{};

  float last_level = 0;
  float left_margin = 0, top_margin = 0;
};

// Pixel position of a cell: the float sum rounded half to even.
int CellX(const PlayState& state, float column, float offset = 0);
int CellY(const PlayState& state, float row, float offset = 0);

}  // namespace play

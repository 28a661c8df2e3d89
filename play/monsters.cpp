// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/monsters.hpp"

#include <algorithm>
#include <cmath>

#include "gfx/sprites.hpp"
#include "machine/machine.hpp"
#include "machine/rounding.hpp"
#include "play/game_values.hpp"
#include "play/play_context.hpp"
#include "play/play_state.hpp"

namespace play {
namespace {

// Moves, draws and erases the monsters held in PlayState from entry 1 on. StepMonsters rolls for
// each one, lets Chase move it at most one cell towards the hero, redraws it and compares the two
// cells. Chase calls EraseMonsterCell before it changes a coordinate, because the erase reads the
// monster's current position.
std::size_t Entry(int k) {
  return static_cast<std::size_t>(k);
}

// A chase along one axis: first towards a hero further on, then towards one further
// back, each only into a cell that is not a wall.
void Chase(PlayContext& ctx, int k, float& along, float hero, bool columns) {
  PlayState& s = ctx.state;
  auto ahead = [&](float delta) {
    const float col = s.monster_cols[Entry(k)], row = s.monster_rows[Entry(k)];
    return columns ? s.map.Cell(col + delta, row) : s.map.Cell(col, row + delta);
  };
  if (along < hero && ahead(1) != kWallCode) {
    EraseMonsterCell(ctx, k);
    along += 1;
  }
  // Positions are whole cells, so the step above cannot overshoot: from 3 towards 4 the monster
  // lands on 4 and this test fails.
  if (along > hero && ahead(-1) != kWallCode) {
    EraseMonsterCell(ctx, k);
    along -= 1;
  }
}

}  // namespace

void DrawMonster(PlayContext& ctx, int k) {
  const PlayState& s = ctx.state;
  // The remainder cycles through the images: level 7 with 3 styles uses slot 1. The style count
  // must be set before this runs, as it may not round to 0.
  const std::int32_t style = machine::RoundHalfEven(ctx.values.level_number) %
                             machine::RoundHalfEven(ctx.values.monster_style_count);
  ctx.m.display().PutImage(CellX(s, s.monster_cols[Entry(k)]), CellY(s, s.monster_rows[Entry(k)]),
                           ctx.sprites.monster_frames.Slot(style));
}

void EraseMonsterCell(PlayContext& ctx, int k) {
  const PlayState& s = ctx.state;
  const float col = s.monster_cols[Entry(k)], row = s.monster_rows[Entry(k)];
  // Monsters never change the map, so gold they walk over is still stored and is painted back
  // here.
  const auto& tile =
      s.map.Cell(col, row) == kGoldCode ? ctx.sprites.gold_tile : ctx.sprites.blank_tile;
  ctx.m.display().PutImage(CellX(s, col), CellY(s, row), tile.Slot(0));
}

bool StepMonsters(PlayContext& ctx) {
  PlayState& s = ctx.state;
  const auto count = static_cast<std::int16_t>(
      std::min(machine::RoundHalfEven(s.monster_count), PlayState::kMonsterSlots));
  for (std::int16_t k = 1; k <= count; ++k) {
    // For a unit from 0 up to but not including 1 the roll is 0 to 4: 0.35 gives 1.75, cut to 1.
    // Rolls other than 1 and 2 leave the monster where it is.
    const float roll = std::trunc(ctx.m.random().RandomUnit() * 5.0f);
    if (roll == 1)
      Chase(ctx, k, s.monster_cols[Entry(k)], s.hero_col, true);
    if (roll == 2)
      Chase(ctx, k, s.monster_rows[Entry(k)], s.hero_row, false);
    DrawMonster(ctx, k);
    if (s.monster_cols[Entry(k)] == s.hero_col && s.monster_rows[Entry(k)] == s.hero_row) {
      return true;
    }
  }
  return false;
}

}  // namespace play

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/mission.hpp"

#include <array>

#include "gfx/palette.hpp"
#include "gfx/retrace.hpp"
#include "gfx/sprites.hpp"
#include "machine/keys.hpp"
#include "machine/machine.hpp"
#include "machine/rounding.hpp"
#include "music/song.hpp"
#include "play/game_values.hpp"
#include "play/load_level.hpp"
#include "play/monsters.hpp"
#include "play/play_state.hpp"

namespace play {
namespace {

// The arrow keys in the order the pass tests them.
struct ArrowKey {
  // Compared with what the keyboard port gives, so a key counts while its make code is the latest
  // there.
  std::uint8_t scan_code;
  float dx, dy;
  float direction;
};
// Each dx, dy pair is one cell's step in map units and has to agree with its direction:
// ReadArrowKeys tests the wall at the offset, while MoveHero moves by the direction alone.
constexpr std::array<ArrowKey, 4> kArrowKeys = {{
    {machine::MakeCode(machine::keys::kLeft), -1, 0, kLeft},
    {machine::MakeCode(machine::keys::kRight), +1, 0, kRight},
    {machine::MakeCode(machine::keys::kUp), 0, -1, kUp},
    {machine::MakeCode(machine::keys::kDown), 0, +1, kDown},
}};

std::span<const std::uint8_t> HeroImage(const PlayContext& ctx, float direction) {
  // Directions run from 1 to 4 and slots from 0 to 3: kLeft gives slot 0, kDown slot 3. kStanding
  // would give slot -1, so callers pass a real direction.
  return ctx.sprites.hero_frames.Slot(machine::RoundHalfEven(direction) - 1);
}

void PutHero(PlayContext& ctx, float direction) {
  const PlayState& s = ctx.state;
  ctx.m.display().PutImage(CellX(s, s.hero_col), CellY(s, s.hero_row), HeroImage(ctx, direction));
}

void TakeGoldUnderHero(PlayState& s) {
  if (s.map.Cell(s.hero_col, s.hero_row) == kGoldCode) {
    // Clearing the cell keeps the same gold from being counted again when he comes back.
    s.map.Set(s.hero_col, s.hero_row, 0.0f);
    s.gold_left -= 1;
    ++s.gold_taken;
  }
}

// Turns a held arrow into a direction only if the neighbouring cell is no wall. With no key the
// old direction stays, so the hero runs on until MoveHero stops him.
void ReadArrowKeys(PlayContext& ctx) {
  PlayState& s = ctx.state;
  for (const ArrowKey& key : kArrowKeys) {
    // Each test reads the port anew: a key can change between two of them.
    if (ctx.m.keyboard().ReadScanCode() != key.scan_code)
      continue;
    if (s.map.Cell(s.hero_col + key.dx, s.hero_row + key.dy) != kWallCode) {
      s.hero_direction = key.direction;
    }
    PutHero(ctx, key.direction);  // he turns to the key even when he cannot go
  }
}

// Slides the hero one cell in 8 one-pixel steps, then takes the gold he lands on.
void MoveHero(PlayContext& ctx) {
  PlayState& s = ctx.state;
  machine::Display& display = ctx.m.display();
  display.PutImage(CellX(s, s.hero_col), CellY(s, s.hero_row), ctx.sprites.blank_tile.Slot(0));
  // One direction sets one axis; the other is still 0 from the end of the last move, which keeps
  // the slide straight.
  if (s.hero_direction == kLeft)
    s.hero_step_x = -1;
  if (s.hero_direction == kRight)
    s.hero_step_x = +1;
  if (s.hero_direction == kUp)
    s.hero_step_y = -1;
  if (s.hero_direction == kDown)
    s.hero_step_y = +1;

  // Each step blanks the old offset and draws at the new one: going left, step 3 clears at -2 and
  // draws at -3. With FrameDelay's 31 ticks that makes 32 song ticks a step, 256 a cell.
  for (int step = 1; step <= 8; ++step) {
    music::SongTick(ctx.m, ctx.music);
    const auto before = static_cast<float>(step - 1), after = static_cast<float>(step);
    display.PutImage(CellX(s, s.hero_col, before * s.hero_step_x),
                     CellY(s, s.hero_row, before * s.hero_step_y), ctx.sprites.blank_tile.Slot(0));
    display.PutImage(CellX(s, s.hero_col, after * s.hero_step_x),
                     CellY(s, s.hero_row, after * s.hero_step_y), HeroImage(ctx, s.hero_direction));
    FrameDelay(ctx);
  }

  // The cell changes only after the slide, because every offset above is counted from the old one.
  s.hero_col += s.hero_step_x;
  s.hero_row += s.hero_step_y;
  TakeGoldUnderHero(s);
  // Looks one cell further the same way, so it must come before the steps are zeroed.
  if (s.map.Cell(s.hero_col + s.hero_step_x, s.hero_row + s.hero_step_y) == kWallCode) {
    s.hero_direction = kStanding;
  }
  s.hero_step_x = 0;
  s.hero_step_y = 0;
  // PlayLoop acts on this at the top of its next pass, before the monsters step; Escape is still
  // tested first.
  if (s.gold_left == 0)
    s.level_done = 1;
}

PlayExit FinishLevel(PlayContext& ctx) {
  music::AllNotesOff(ctx.m, ctx.music.midi);
  if (ctx.state.last_level != 0)
    return PlayExit::kGameComplete;
  // Raised only when another level follows, so StartMission then loads the next one.
  ctx.values.level_number += 1;
  return PlayExit::kNextLevel;
}

PlayExit PlayLoop(PlayContext& ctx) {
  PlayState& s = ctx.state;
  machine::Machine& m = ctx.m;
  for (;;) {
    if (s.level_done != 0)
      return FinishLevel(ctx);
    music::SongTick(m, ctx.music);
    for (int i = 0; i < 6; ++i) m.keyboard().PollKey();  // the buffer is emptied, unread
    if (StepMonsters(ctx))
      return PlayExit::kGameOver;
    m.text().LocateText(2, 2);
    m.text().PrintNumber(s.gold_left, true);
    ReadArrowKeys(ctx);
    if (s.hero_direction != kStanding) {
      MoveHero(ctx);
    } else {
      // A standing hero still costs the pass one frame, where a move costs eight.
      FrameDelay(ctx);
    }
    if (m.keyboard().ReadScanCode() == machine::MakeCode(machine::keys::kEscape)) {
      music::AllNotesOff(m, ctx.music.midi);
      return PlayExit::kMainMenu;
    }
  }
}

}  // namespace

void FrameDelay(PlayContext& ctx) {
  gfx::WaitRetrace(ctx.m);
  for (int i = 0; i < 31; ++i) music::SongTick(ctx.m, ctx.music);
}

PlayExit StartMission(PlayContext& ctx) {
  PlayState& s = ctx.state;
  s.level_done = 0;
  s.hero_direction = kStanding;
  // Must be zero before LoadLevel, which adds 1 for each gold tile it draws.
  s.gold_left = 0;
  s.gold_taken = 0;
  LoadLevel(ctx.m, s, ctx.values, ctx.sprites);
  // He starts standing, which has no image of its own, so he is shown facing down.
  PutHero(ctx, kDown);
  TakeGoldUnderHero(s);
  const auto count = machine::RoundHalfEven(s.monster_count);
  // Monsters are numbered from 1, as LoadLevel fills their lists.
  for (int k = 1; k <= count; ++k) DrawMonster(ctx, k);
  ctx.m.display().PutImage(0, 8, ctx.sprites.gold_tile.Slot(0));
  gfx::FadeIn(ctx.m, ctx.palettes);
  return PlayLoop(ctx);
}

}  // namespace play

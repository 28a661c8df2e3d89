// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/game_parts.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/palette.hpp"
#include "machine/keys.hpp"
#include "music/song.hpp"
#include "play/game_values.hpp"
#include "play/mission.hpp"

namespace fuzz_targets {

namespace {

// Fills in the slot layout that is drawn: bytes 0 and 1 hold the width in bits, low byte first,
// byte 2 the height, and the pixels start at byte 4. An 8 by 8 tile is 64 bits wide and has its 64
// pixels in bytes 4 to 67. Byte 1 isn't written, so it has to be zero already.
void FillSlot(std::span<std::uint8_t> slot, std::uint8_t colour) {
  slot[0] = 64;  // width in bits
  slot[2] = 8;
  for (std::size_t i = 4; i < 4 + 64; ++i) slot[i] = colour;
}

// Arrow keys held for a while, one after another, from retrace 70 on (play starts after
// the level's fade-in).
void ScheduleArrows(FuzzHost& host, std::uint8_t seed, std::uint64_t until) {
  constexpr std::array<machine::KeyId, 4> kArrows = {machine::keys::kLeft, machine::keys::kRight,
                                                     machine::keys::kUp, machine::keys::kDown};
  KeyDice dice(seed);
  std::uint64_t at = 70;
  while (at < until) {
    const machine::KeyId key = kArrows[static_cast<std::size_t>(dice.Below(4))];
    const auto held = static_cast<std::uint64_t>(1 + dice.Below(24));
    host.Schedule(at, {machine::HostEvent::Kind::KeyDown, key, 0});
    host.Schedule(at + held, {machine::HostEvent::Kind::KeyUp, key, 0});
    // The next press comes no earlier than this release: from 70, with a hold of 5 and a gap of 0,
    // both fall at 75, and the release is scheduled first. The added 1 keeps the loop moving on.
    at += held + static_cast<std::uint64_t>(dice.Below(40));
  }
}

}  // namespace

// The gold and one wall hold colour 15, which the level title's gradient recolours where
// they lie under it.
const gfx::SpriteBanks& FixedSprites() {
  // Built once, on the first call, and then shared by later runs, so nothing may write to it.
  static const gfx::SpriteBanks banks = [] {
    gfx::SpriteBanks b;
    FillSlot(b.blank_tile.Slot(0), 0);
    FillSlot(b.gold_tile.Slot(0), 15);
    for (int i = 0; i < 4; ++i) {
      FillSlot(b.wall_tiles.Slot(i), static_cast<std::uint8_t>(i == 1 ? 15 : 20 + i));
      FillSlot(b.hero_frames.Slot(i), static_cast<std::uint8_t>(100 + i));
      FillSlot(b.monster_frames.Slot(i), static_cast<std::uint8_t>(120 + i));
    }
    return b;
  }();
  return banks;
}

void Disagree(const std::string& what) {
  std::fprintf(stderr, "fuzz oracle: %s\n", what.c_str());
  std::abort();
}

// The play state lives in the returned LevelRun rather than in the callback, so a caller can still
// compare it after the run has stopped.
LevelRun StartLevel(const Workspace& workspace, int level, std::uint64_t frame_limit,
                    bool with_keys, std::uint8_t keys_seed, bool into_next_levels) {
  LevelRun run;
  play::PlayState& state = run.state;
  state.monster_count = play::PlayState::kMonsterSlots;  // as start-up leaves it
  InputMachine machine(workspace, frame_limit);
  if (with_keys)
    ScheduleArrows(machine.host(), keys_seed, frame_limit);
  run.outcome = machine.Run([&](machine::Machine& m) {
    play::GameValues values;
    play::ResetLevelAndPasswords(values);
    values.level_number = static_cast<float>(level);
    values.wall_style_count = 4;
    values.monster_style_count = 4;
    gfx::PaletteStore palettes;
    music::Music music;  // no song: every tick finds no track

    m.display().SetMode(machine::VideoMode::k320x200x256);
    gfx::ReadPalette(m, palettes);
    play::PlayContext ctx{m, state, values, FixedSprites(), palettes, music};
    // One level is started in any case; the flag decides whether a kNextLevel exit leads to
    // another pass with the same values and state.
    while (play::StartMission(ctx) == play::PlayExit::kNextLevel && into_next_levels) {
    }
  });
  return run;
}

// The first byte picks the level, the second seeds the arrow keys and the rest becomes the level
// file, so the reads must stay in this order. A first byte of 13 gives 1 + 13 % 12, level 2.
Outcome RunLevelInput(const Workspace& workspace, Input input) {
  InputReader reader(input);
  const int level = 1 + reader.Byte() % 12;
  const std::uint8_t keys_seed = reader.Byte();
  workspace.WriteGameFile("levels/Levels.txt", reader.Rest());
  return StartLevel(workspace, level, kLevelRetraces, true, keys_seed, true).outcome;
}

}  // namespace fuzz_targets

#include <array>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/palette.hpp"
#include "gfx/sprites.hpp"
#include "machine/keys.hpp"
#include "music/song.hpp"
#include "play/game_values.hpp"
#include "play/mission.hpp"
#include "play/play_state.hpp"

namespace fuzz_targets {

namespace {

// 8x8 images of one colour each. The gold and one wall hold colour 15, which the level
// title's gradient recolours where they lie under it.
void FillSlot(std::span<std::uint8_t> slot, std::uint8_t colour) {
  slot[0] = 64;  // width in bits
  slot[2] = 8;
  for (std::size_t i = 4; i < 4 + 64; ++i) slot[i] = colour;
}

const gfx::SpriteBanks& FixedSprites() {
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

// Arrow keys held for a while, one after another, from retrace 70 on (play starts after
// the level's fade-in).
void ScheduleArrows(FuzzHost& host, std::uint8_t seed) {
  constexpr std::array<machine::KeyId, 4> kArrows = {machine::keys::kLeft, machine::keys::kRight,
                                                     machine::keys::kUp, machine::keys::kDown};
  KeyDice dice(seed);
  std::uint64_t at = 70;
  while (at < kLevelRetraces) {
    const machine::KeyId key = kArrows[static_cast<std::size_t>(dice.Below(4))];
    const auto held = static_cast<std::uint64_t>(1 + dice.Below(24));
    host.Schedule(at, {machine::HostEvent::Kind::KeyDown, key, 0});
    host.Schedule(at + held, {machine::HostEvent::Kind::KeyUp, key, 0});
    at += held + static_cast<std::uint64_t>(dice.Below(40));
  }
}

}  // namespace

Outcome RunLevelInput(const Workspace& workspace, Input input) {
  InputReader reader(input);
  const int level = 1 + reader.Byte() % 12;
  const std::uint8_t keys_seed = reader.Byte();
  workspace.WriteGameFile("levels/Levels.txt", reader.Rest());

  InputMachine machine(workspace, kLevelRetraces);
  ScheduleArrows(machine.host(), keys_seed);
  return machine.Run([&](machine::Machine& m) {
    play::GameValues values;
    play::ResetLevelAndPasswords(values);
    values.level_number = static_cast<float>(level);
    values.wall_style_count = 4;
    values.monster_style_count = 4;
    play::PlayState state;
    state.monster_count = play::PlayState::kMonsterSlots;
    gfx::PaletteStore palettes;
    music::Music music;  // no song: every tick finds no track

    m.display().SetMode(machine::VideoMode::k320x200x256);
    gfx::ReadPalette(m, palettes);
    play::PlayContext ctx{m, state, values, FixedSprites(), palettes, music};
    // Cleared levels lead into the next ones until the retraces run out.
    while (play::StartMission(ctx) == play::PlayExit::kNextLevel) {
    }
  });
}

}  // namespace fuzz_targets

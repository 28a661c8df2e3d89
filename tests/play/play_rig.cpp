// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/play/play_rig.hpp"

#include <algorithm>

#include "play/play_context.hpp"

namespace play_test {

// Sets up all that a play test needs, from the text of a level file to a headless machine with
// one-colour sprites, and runs missions on it. The constructor writes the level file into a temp
// folder, starts the machine there and fills the sprite banks. Start returns only when the mission
// has ended, so the keys meant for it are scheduled by retrace number beforehand.
std::string LevelFile(const std::vector<std::vector<std::string>>& maps) {
  std::string file;
  int number = 1;
  for (const auto& rows : maps) {
    file += std::to_string(number++ % 10) + "\r\n";
    for (const std::string& row : rows) file += row + "\r\n";
  }
  return file + std::to_string(number % 10) + "Q";
}

void FillSolid(std::span<std::uint8_t> slot, std::uint8_t colour) {
  std::fill(slot.begin(), slot.end(), std::uint8_t{0});
  slot[0] = 64;  // 8 pixels wide, in bits
  slot[2] = 8;
  // The pixels follow the four header bytes: 8 x 8 of them fill bytes 4 to 67, so the slot must
  // hold at least 68.
  std::fill(slot.begin() + 4, slot.begin() + 4 + 64, colour);
}

PlayRig::PlayRig(const std::string& level_file, machine::MachineConfig config) {
  folder.Write("levels/Levels.txt", level_file);
  config.game_folder = folder.path();
  config.working_directory = folder.path();
  // Without a seed from the test the rig uses 1, so that its runs repeat.
  config.seed = config.seed.value_or(1);
  t = std::make_unique<testing_support::TestMachine>(config);
  m().random().SeedRandom();
  m().display().SetMode(machine::VideoMode::k320x200x256);

  play::ResetLevelAndPasswords(values);
  values.wall_style_count = 4;
  values.monster_style_count = 4;
  state.monster_count = 5;

  FillSolid(sprites.blank_tile.Slot(0), kBlankColour);
  FillSolid(sprites.gold_tile.Slot(0), kGoldColour);
  for (int i = 0; i < 4; ++i) {
    FillSolid(sprites.wall_tiles.Slot(i), static_cast<std::uint8_t>(kWallColour + i));
    FillSolid(sprites.hero_frames.Slot(i), static_cast<std::uint8_t>(kHeroColour + i));
    FillSolid(sprites.monster_frames.Slot(i), static_cast<std::uint8_t>(kMonsterColour + i));
  }
  // The palette the fades work from: the default colours, as the menu leaves them.
  gfx::ReadPalette(m(), palettes);
  gfx::SavePalette(palettes);
}

std::optional<play::PlayExit> PlayRig::Start() {
  play::PlayContext ctx{m(), state, values, sprites, palettes, music};
  try {
    return play::StartMission(ctx);
  } catch (const machine::ProgramEnd& end) {
    // Set on this path only; a mission that returns an exit leaves end_status as it was.
    end_status = end.status;
    return std::nullopt;
  }
}

void PlayRig::Press(std::uint64_t retrace, machine::KeyId key) {
  t->host.Schedule(retrace, {machine::HostEvent::Kind::KeyDown, key, 0});
}

void PlayRig::Release(std::uint64_t retrace, machine::KeyId key) {
  t->host.Schedule(retrace, {machine::HostEvent::Kind::KeyUp, key, 0});
}

}  // namespace play_test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/game_rig.hpp"

#include <gtest/gtest.h>

#include "machine/keys.hpp"

namespace game_test {

// The folder and the config must be complete before the machine is built from them. The frame
// callback holds this, so a rig has to stay where it was constructed.
GameRig::GameRig(std::uint64_t stop_at, const std::string& levels, machine::MachineConfig config) {
  testing_support::WriteGameFolder(folder, levels);
  config.game_folder = folder.path();
  config.working_directory = folder.path();
  config.frame_limit = stop_at;
  // A seed from the caller wins; otherwise a fixed one keeps runs repeatable.
  config.seed = config.seed.value_or(5);
  t = std::make_unique<testing_support::TestMachine>(config);
  t->host.OnFrame([this](const machine::FrameView& view) {
    last_retrace = view.retrace;
    // Runs before the check of wanted, so watch can still ask to keep the very frame it is looking
    // at.
    if (watch)
      watch(view);
    if (!wanted.contains(view.retrace))
      return;
    Frame& f = frames[view.retrace];
    f.width = view.width;
    f.height = view.height;
    f.pixels.assign(view.pixels.begin(), view.pixels.end());
    f.dac = *view.dac;
  });
}

void GameRig::Press(std::uint64_t retrace, machine::KeyId key) {
  t->host.Schedule(retrace, {machine::HostEvent::Kind::KeyDown, key, 0});
}

void GameRig::Release(std::uint64_t retrace, machine::KeyId key) {
  t->host.Schedule(retrace, {machine::HostEvent::Kind::KeyUp, key, 0});
}

void GameRig::Type(std::uint64_t retrace, machine::KeyId key) {
  Press(retrace, key);
  Release(retrace + 1, key);
}

int GameRig::Run() {
  return game::RunProgram(*t->m);
}

namespace {

// The top-left wall of level 1 (Ice) or of level 2 (Fire) of the quiet levels.
int QuietLevelOn(const Frame& f) {
  // Cells are 8 pixels wide and high, and levels are centred on (160, 96). Level 1, 7x4 cells,
  // starts at 160 - 28 = 132 and 96 - 16 = 80; level 2, 5x3, at 140 and 84.
  if (f.At(132, 80) == 33)
    return 1;
  if (f.At(140, 84) == 34)
    return 2;
  return 0;
}

}  // namespace

int LevelShownAfter(const std::vector<Stroke>& keys, bool from_level_two) {
  namespace k = machine::keys;
  GameRig rig(1400, kQuietLevels);
  std::uint64_t r = 420;
  // With Shift, a stroke runs from r - 1 to r + 2. The next begins at r + 3 at the earliest, so a
  // held Shift never reaches the following key.
  auto type = [&](const Stroke& stroke) {
    if (stroke.shift)
      rig.Press(r - 1, k::kLeftShift);
    rig.Type(r, stroke.key);
    if (stroke.shift)
      rig.Release(r + 2, k::kLeftShift);
    r += 4;
  };
  std::uint64_t in_level_two = 0;
  if (from_level_two) {
    // Keyboard scan codes, which follow the place of a key and not the alphabet.
    constexpr machine::KeyId W = 0x11, O = 0x18, M = 0x32, B = 0x30, A = 0x1E, T = 0x14;
    for (machine::KeyId key : {k::k2, W, O, M, B, A, T, k::kReturn}) type({key});
    // The level fades in over 64 retraces; Escape in play, and the menu is back after
    // its black-out and fade-in.
    in_level_two = r + 70;
    rig.Keep(in_level_two);
    r = in_level_two + 1;
    type({k::kEscape});
    r += 70;
  }
  for (const Stroke& stroke : keys) type(stroke);
  // r is already four past the last stroke, so this is 80 retraces after that key went down.
  // Frames must be asked for before Run.
  rig.Keep(r + 76);
  rig.Run();
  if (from_level_two) {
    // Confirms that the password led to level 2, or the final answer would mean little.
    EXPECT_EQ(QuietLevelOn(rig.frames.at(in_level_two)), 2);
  }
  // Throws if the run stopped before this retrace, so the keys must fit within the 1400 retraces.
  return QuietLevelOn(rig.frames.at(r + 76));
}

}  // namespace game_test

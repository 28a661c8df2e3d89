// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gfx/palette.hpp"
#include "gfx/sprites.hpp"
#include "machine/machine.hpp"
#include "music/song.hpp"
#include "play/game_values.hpp"
#include "play/mission.hpp"
#include "play/play_state.hpp"
#include "tests/support/test_machine.hpp"

namespace play_test {

// Colours of the synthetic sprites, one per image, so a frame tells what was drawn.
inline constexpr std::uint8_t kBlankColour = 0;
inline constexpr std::uint8_t kGoldColour = 44;
inline constexpr std::uint8_t kWallColour = 20;      // + slot
inline constexpr std::uint8_t kHeroColour = 100;     // + slot
inline constexpr std::uint8_t kMonsterColour = 120;  // + slot

// A level file from its maps: "1" CR LF, each map's rows ended by CR LF, ..., then the
// next number and "Q".
std::string LevelFile(const std::vector<std::vector<std::string>>& maps);

// Makes `slot` an 8x8 image of one colour.
void FillSolid(std::span<std::uint8_t> slot, std::uint8_t colour);

// Play on the headless machine with a level file, synthetic sprites and no song.
struct PlayRig {
  explicit PlayRig(const std::string& level_file, machine::MachineConfig config = {});

  // Runs StartMission; a frame limit set in the config ends it by ProgramEnd, which
  // is caught: the state can be looked at afterwards.
  std::optional<play::PlayExit> Start();
  void Press(std::uint64_t retrace, machine::KeyId key);
  void Release(std::uint64_t retrace, machine::KeyId key);

  machine::Machine& m() { return *t->m; }
  int Pixel(int x, int y) { return m().display().GetPixel(x, y); }

  testing_support::TempFolder folder;
  std::unique_ptr<testing_support::TestMachine> t;
  play::PlayState state;
  play::GameValues values;
  gfx::SpriteBanks sprites;
  gfx::PaletteStore palettes;
  music::Music music;
  std::optional<int> end_status;
};

}  // namespace play_test

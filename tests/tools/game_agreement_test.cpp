// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/sprites.hpp"
#include "play/game_values.hpp"
#include "play/load_level.hpp"
#include "play/play_state.hpp"
#include "tests/support/test_machine.hpp"
#include "tools/byte_file.hpp"
#include "tools/level_reader.hpp"
#include "tools/level_render.hpp"

namespace {

namespace fs = std::filesystem;

// `levels show` and the game's own LoadLevel, each drawing every shipped level from the
// built game folder, must agree pixel for pixel. StartMission then puts the hero, the
// monsters and the gold icon on top and the first pass prints the count; those cells
// are left out of the comparison.
TEST(LevelPicturesAgreeWithTheGame, EveryShippedLevel) {
  const fs::path data = fs::path(D2_BINARY_DIR) / "data";
  const tools::Bytes file = tools::ReadFileBytes(data / "levels" / "Levels.txt");

  machine::MachineConfig config;
  config.game_folder = data;
  config.working_directory = data;
  config.seed = 1;
  testing_support::TestMachine t(config);
  machine::Machine& m = *t.m;
  m.display().SetMode(machine::VideoMode::k320x200x256);
  gfx::SpriteBanks banks;
  gfx::LoadAllSprites(m, banks);
  play::GameValues values;
  play::ResetLevelAndPasswords(values);
  values.wall_style_count = 4;
  values.monster_style_count = 4;
  play::PlayState state;

  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    values.level_number = static_cast<float>(level);
    state.gold_left = 0;
    play::LoadLevel(m, state, values, banks);

    std::vector<std::string> warnings;
    const tools::Screen shown = tools::RenderLevel(
        file, level, tools::LoadLevelSprites(data / "sprites", level, warnings), warnings);
    EXPECT_TRUE(warnings.empty());

    const tools::LevelSpan span = tools::FindLevel(file, level);
    const tools::MapText map = tools::ReadMapText(file, span.map_begin, span.map_end);
    std::vector<bool> skip(320 * 200, false);
    const auto skip_box = [&](int x0, int y0, int w, int h) {
      for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) skip[static_cast<std::size_t>(y * 320 + x)] = true;
      }
    };
    skip_box(0, 8, 320, 8);  // text row 2: the icon and the count
    for (const auto& marks : {map.starts, map.monsters}) {
      for (const tools::MapMark& mark : marks) {
        skip_box(play::CellX(state, static_cast<float>(mark.column)),
                 play::CellY(state, static_cast<float>(mark.row)), 8, 8);
      }
    }
    int differences = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (skip[static_cast<std::size_t>(y * 320 + x)])
          continue;
        if (shown.GetPixel(x, y) != m.display().GetPixel(x, y) && ++differences <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): tools " << shown.GetPixel(x, y)
                        << ", game " << m.display().GetPixel(x, y);
        }
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

}  // namespace

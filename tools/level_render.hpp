// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/level_reader.hpp"
#include "tools/screen.hpp"
#include "tools/sprite_file.hpp"

namespace tools {

// The password shown under level n; empty above level 8.
std::string_view LevelPassword(int level);

// Where the game finds level n; throws ToolError ("Level n not found", as the game
// reports it) when it could not.
LevelSpan FindLevelOrThrow(std::span<const std::uint8_t> file, int level);

// The images a level screen uses: the wall and monster of its style (n MOD 4), the
// gold tile and the hero facing down.
struct LevelSprites {
  Sprite wall, gold, hero, monster;
};

// The names of those sprites' files for level n, without the extension, in that order.
std::array<std::string_view, 4> LevelSpriteNames(int level);

// Loads them from a sprite folder (.spr or .png files); in level_sprites.cpp, so that a
// renderer given the sprites needs no PNG reader.
LevelSprites LoadLevelSprites(const std::filesystem::path& folder, int level,
                              std::vector<std::string>& warnings);

// Level n as the game shows it when play begins: the map centred with the game's
// margins, the title with its gradient, the password, the hero, the monsters, the
// gold icon and count. Throws ToolError when the game could not find the level;
// anything the game would trip on while drawing goes to `warnings`.
Screen RenderLevel(std::span<const std::uint8_t> file, int level, const LevelSprites& sprites,
                   std::vector<std::string>& warnings);

}  // namespace tools

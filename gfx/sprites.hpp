// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "gfx/sprite_bank.hpp"

namespace machine {
class Machine;
}

namespace gfx {

// The game's five image banks, filled once at start-up.
struct SpriteBanks {
  SpriteBank wall_tiles{17};      // 0 Brick, 1 Ice, 2 Fire, 3 Boulder
  SpriteBank gold_tile{1};        // Floor
  SpriteBank blank_tile{1};       // Blank
  SpriteBank hero_frames{5};      // 0 left, 1 right, 2 up, 3 down
  SpriteBank monster_frames{17};  // 0 Growl .. 3 Growl4
};

// One of the sprite files start-up reads: its name in the sprites folder without
// ".spr", and the slot it fills.
struct SpriteFile {
  std::string_view name;
  SpriteBank SpriteBanks::*bank;
  int slot;
};

// The order in which start-up reads them; a bad file stops the rest.
inline constexpr std::array<SpriteFile, 14> kSpriteFiles = {{
    {"Blank", &SpriteBanks::blank_tile, 0},
    {"Brick", &SpriteBanks::wall_tiles, 0},
    {"Ice", &SpriteBanks::wall_tiles, 1},
    {"Fire", &SpriteBanks::wall_tiles, 2},
    {"Boulder", &SpriteBanks::wall_tiles, 3},
    {"Floor", &SpriteBanks::gold_tile, 0},
    {"DravickL", &SpriteBanks::hero_frames, 0},
    {"DravickR", &SpriteBanks::hero_frames, 1},
    {"DravickU", &SpriteBanks::hero_frames, 2},
    {"DravickD", &SpriteBanks::hero_frames, 3},
    {"Growl", &SpriteBanks::monster_frames, 0},
    {"Growl2", &SpriteBanks::monster_frames, 1},
    {"Growl3", &SpriteBanks::monster_frames, 2},
    {"Growl4", &SpriteBanks::monster_frames, 3},
}};

// The name of the file that fills `slot` of `bank` ("Brick"); empty when none does.
std::string_view SpriteFileName(SpriteBank SpriteBanks::*bank, int slot);

// Reads the 14 sprite files of the game folder into their slots, in the game's order.
// A file that is not a sprite ends the program; no later file is read.
void LoadAllSprites(machine::Machine& m, SpriteBanks& banks);

// Draws one sprite file at the top-left corner of the screen and captures it into
// `slot`. Ends the program on a wrong magic; a sprite too big for its slot stops it
// with "Illegal function call".
void LoadOneSprite(machine::Machine& m, std::string_view file_name, std::span<std::uint8_t> slot);

}  // namespace gfx

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// Reads the 14 sprite files of the game folder into their slots, in the game's order.
// A file that is not a sprite ends the program; no later file is read.
void LoadAllSprites(machine::Machine& m, SpriteBanks& banks);

// Draws one sprite file at the top-left corner of the screen and captures it into
// `slot`. Ends the program on a wrong magic; a sprite too big for its slot stops it
// with "Illegal function call".
void LoadOneSprite(machine::Machine& m, std::string_view file_name, std::span<std::uint8_t> slot);

}  // namespace gfx

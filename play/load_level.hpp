// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace machine {
class Machine;
}
namespace gfx {
struct SpriteBanks;
}

namespace play {

struct GameValues;
struct PlayState;

// The level file every level is read from, from its first byte, at each level start.
inline constexpr const char* kLevelFileName = ".\\levels\\Levels.txt";

// Clears the grid and the screen, reads level `level_number` from the level file,
// centres and draws it with its title and password. A level whose marker (or the next
// level's marker, which ends its map) is not in the file ends the program.
void LoadLevel(machine::Machine& m, PlayState& state, GameValues& values,
               const gfx::SpriteBanks& sprites);

}  // namespace play

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace machine {
class Machine;
}
namespace gfx {
struct PaletteStore;
struct SpriteBanks;
}  // namespace gfx
namespace music {
struct Music;
}

namespace play {

struct GameValues;
struct PlayState;

// What play works on: the machine, its own state and the game's shared parts.
struct PlayContext {
  machine::Machine& m;
  PlayState& state;
  GameValues& values;
  const gfx::SpriteBanks& sprites;
  const gfx::PaletteStore& palettes;
  music::Music& music;
};

// How play ends.
enum class PlayExit {
  kNextLevel,     // the level was cleared and another follows: StartMission again
  kGameComplete,  // the last level was cleared
  kGameOver,      // a monster caught the hero
  kMainMenu,      // Escape
};

}  // namespace play

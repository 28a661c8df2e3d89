// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gfx/palette.hpp"
#include "gfx/sprites.hpp"
#include "music/song.hpp"
#include "play/game_values.hpp"
#include "play/play_context.hpp"
#include "play/play_state.hpp"

namespace machine {
class Machine;
}

namespace game {

// Everything the game keeps for the whole run, handed to every screen.
struct Game {
  explicit Game(machine::Machine& machine) : m(machine) {}
  machine::Machine& m;
  play::GameValues values;
  gfx::PaletteStore palettes;
  gfx::SpriteBanks sprites;
  music::Music music;
  play::PlayState play;

  play::PlayContext Play() { return {m, play, values, sprites, palettes, music}; }
};

}  // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/startup.hpp"

#include "game/game.hpp"
#include "gfx/picture.hpp"
#include "machine/machine.hpp"
#include "music/midi_port.hpp"
#include "music/song.hpp"

namespace game {

Screen StartUp(Game& game) {
  machine::Machine& m = game.m;
  game.values.wall_style_count = 4;
  game.values.monster_style_count = 4;

  music::ProbeMidiPort(m, game.music.midi);
  music::AllNotesOff(m, game.music.midi);
  music::OpenSong(m, game.music.song);  // a bad song ends the program on the text screen

  game.play.monster_count = play::PlayState::kMonsterSlots;
  m.random().SeedRandom();
  m.display().SetMode(machine::VideoMode::k320x200x256);

  gfx::ShowPicture(m, game.palettes, ".\\screen\\OPresent.dmp", 1);
  gfx::ShowPicture(m, game.palettes, ".\\screen\\Title.dmp", 1);

  // The sprites are drawn and captured while the palette is still black.
  play::ResetLevelAndPasswords(game.values);
  gfx::LoadAllSprites(m, game.sprites);

  // A real mode change clears the sprite drawings and reloads the default palette.
  m.display().SetMode(machine::VideoMode::k640x480x16);
  m.display().SetMode(machine::VideoMode::k320x200x256);
  gfx::ReadPalette(m, game.palettes);
  gfx::SavePalette(game.palettes);
  return Screen::kMainMenu;
}

}  // namespace game

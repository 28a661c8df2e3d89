// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string_view>

#include "game/game.hpp"
#include "game/screens.hpp"
#include "gfx/picture.hpp"
#include "machine/machine.hpp"
#include "music/midi_port.hpp"

namespace game {

// Spins on PollKey, which gives an empty string while no key is there.
void WaitForAnyKey(Game& game) {
  while (game.m.keyboard().PollKey().empty()) {
  }
}

Screen GameOver(Game& game) {
  machine::Machine& m = game.m;
  // Silenced before the low note is sent; in the other order this call would end that note too.
  music::AllNotesOff(m, game.music.midi);
  gfx::ReadPalette(m, game.palettes);  // the colours of the level just lost
  // A low note on the last channel's program 127 while the screen burns red.
  for (int byte : {207, 127, 159, 54, 54}) music::SendMidiByte(m, game.music.midi, byte);
  gfx::FadeToRed(m, game.palettes);
  gfx::ShowPicture(m, game.palettes, ".\\screen\\Gameover.dmp", 1);
  return Screen::kMainMenu;
}

Screen GameComplete(Game& game) {
  machine::Machine& m = game.m;
  music::AllNotesOff(m, game.music.midi);
  gfx::ReadPalette(m, game.palettes);
  gfx::FadeOut(m, game.palettes);
  gfx::ShowPicture(m, game.palettes, ".\\screen\\Complete.dmp", 0);
  // With 0 as its last argument ShowPicture leaves the picture drawn in black, so it appears only
  // with this fade.
  gfx::FadeIn(m, game.palettes);
  WaitForAnyKey(game);
  // Leaves the screen dark for the menu, which draws itself behind a black palette.
  gfx::FadeOut(m, game.palettes);
  return Screen::kMainMenu;
}

namespace {

struct CreditLine {
  int colour;  // 0: keep the colour in force
  std::string_view text;
};
constexpr std::array<CreditLine, 11> kCredits = {{
    {0, ""},
    {0, ""},
    {0, ""},
    {14, "                       Thanks for playing Dravick 2"},
    {0, ""},
    {12, "                           Programming by Vexley"},
    {0, "                         Level Design by Ostrel"},
    {0, "                               Gfx by Vexley"},
    {0, ""},
    {0, ""},
    {15, "                   Please let us know what you thought "},
}};

}  // namespace

void Farewell(Game& game) {
  machine::Machine& m = game.m;
  m.display().SetMode(machine::VideoMode::k640x480x16);
  for (const CreditLine& line : kCredits) {
    // A colour of 0 is a marker, not black: the 12 set by the sixth line also holds for the four
    // lines after it, until the last one sets 15.
    if (line.colour != 0)
      m.text().SetTextColour(line.colour);
    m.text().PrintText(line.text, true);
  }
  WaitForAnyKey(game);
  // Ends the program by throwing ProgramEnd, which RunProgram catches and turns into the exit
  // status.
  m.EndProgram();
}

}  // namespace game

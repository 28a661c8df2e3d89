// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/main_menu.hpp"

#include <array>
#include <string_view>

#include "game/game.hpp"
#include "machine/keys.hpp"
#include "machine/machine.hpp"
#include "music/song.hpp"

namespace game {
namespace {

constexpr int kIceSlot = 1, kBrickSlot = 0, kFireSlot = 2;

void DrawWallBackground(Game& game) {
  machine::Display& display = game.m.display();
  for (int row = 0; row < 25; ++row) {
    // Rows 0 to 3 take slot 1, rows 4 to 21 slot 0 and rows 22 to 24 slot 2. The 25 rows of 40
    // tiles, 8 pixels each way, cover the whole 320 by 200 screen.
    const int slot = row <= 3 ? kIceSlot : row <= 21 ? kBrickSlot : kFireSlot;
    for (int column = 0; column < 40; ++column) {
      display.PutImage(column * 8, row * 8, game.sprites.wall_tiles.Slot(slot));
    }
  }
}

void DrawBoxes(machine::Display& display) {
  // A white frame round the title with a black line inside and a grey shadow.
  display.DrawBox(71, 15, 234, 26, 7);
  // Drawn after the grey box, which lies one pixel further right and down. Once the black line has
  // covered the rest, grey shows only at column 234 and row 26, which makes the shadow.
  display.DrawBox(70, 14, 233, 25, 15);
  display.DrawBox(71, 15, 232, 24, 0);
  // The black panel of the choices, edged white, with a grey line outside.
  display.DrawBox(69, 55, 231, 145, 7);
  display.FillBox(70, 56, 230, 144, 0);
  display.DrawBox(70, 56, 230, 144, 15);
}

struct MenuLine {
  int colour;
  float row;
  std::string_view text;
};
constexpr std::array<MenuLine, 6> kMenuLines = {{
    {14, 3, "Dravick 2 - The Menu"},
    {12, 9, "1) Start Mission"},
    {12, 11, "2) Use Password"},
    {12, 13, "3) Story"},
    {12, 15, "4) Restart Game"},
    {12, 17, "5) End Game"},
}};

void DrawTexts(Game& game) {
  machine::Text& text = game.m.text();
  for (const MenuLine& line : kMenuLines) {
    text.SetTextColour(line.colour);
    // PrintCentred takes its row from centre_row, so it is set before each call.
    game.values.centre_row = line.row;
    play::PrintCentred(game.m, game.values, line.text);
  }
  // The level line; the colour stays 15 for the level screens that follow.
  text.SetTextColour(15);
  text.LocateText(24, 15);
  text.PrintText(" Level:", false);
  text.PrintNumber(game.values.level_number, false);
}

}  // namespace

Screen MainMenu(Game& game) {
  machine::Machine& m = game.m;
  music::SongRewind(m, game.music.song);
  gfx::BlackPalette(m);
  DrawWallBackground(game);
  DrawBoxes(m.display());
  DrawTexts(game);
  // The fade needs the colours saved at start-up, as the screen before may have put its own into
  // the store.
  gfx::RestorePalette(game.palettes);
  gfx::FadeIn(m, game.palettes);

  for (;;) {
    const std::string key = m.keyboard().PollKey();
    if (key == "1") {
      gfx::FadeOut(m, game.palettes);
      return Screen::kStartMission;
    }
    // No fade here: the password prompt is written over the menu, which has to stay visible.
    if (key == "2")
      return Screen::kEnterPassword;
    if (key == "3") {
      gfx::FadeOut(m, game.palettes);
      return Screen::kShowStory;
    }
    if (key == "4") {
      // Choice 1 keeps the level number as it is, so this is the choice that goes back to the
      // first level.
      game.values.level_number = 1;
      gfx::FadeOut(m, game.palettes);
      return Screen::kStartMission;
    }
    if (key == "5" || m.keyboard().ReadScanCode() == machine::MakeCode(machine::keys::kEscape)) {
      gfx::FadeOut(m, game.palettes);
      return Screen::kFarewell;
    }
  }
}

}  // namespace game

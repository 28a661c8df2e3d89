// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string_view>

#include "game/game.hpp"
#include "game/screens.hpp"
#include "gfx/picture.hpp"
#include "gfx/retrace.hpp"
#include "machine/machine.hpp"

namespace game {
namespace {

// Shows the story in graphics mode and always hands back the main menu. The picture is loaded
// while the screen is black and faded in, and its lower half is then cleared for text. The first
// page appears line by line with a wait after each, the second all at once before one longer wait.
// A key during any wait skips whatever is left and goes straight to the fade-out.
constexpr std::array<std::string_view, 4> kFirstPage = {
    "Dravick 2 - The Story",
    "Ms. Dravick has lost her memory!!",
    "So Dravick needs a gold necklace ",
    "to remind her how much he loves her",
};

constexpr std::array<std::string_view, 8> kSecondPage = {
    " So Dravick must collect all the gold",
    " nuggets he can to make her necklace.",
    "     So his quest begins in the",
    "           Land of Ice",
    "",
    "   Who knows how far he will have to",
    "       go to get enough gold...",
    "",
};

// n + 1 retraces; true when a key ended the wait (and with it the whole story).
bool StoryWait(Game& game, int n) {
  for (int i = 0; i <= n; ++i) {
    gfx::WaitRetraceStart(game.m);
    if (!game.m.keyboard().PollKey().empty())
      return true;
    // Without this the next pass would find the same retrace still running and count it again, so
    // the pause would collapse.
    gfx::WaitRetraceEnd(game.m);
  }
  return false;
}

void ClearLowerHalf(machine::Machine& m) {
  m.display().FillBox(0, 100, 319, 199, 0);
}

}  // namespace

Screen ShowStory(Game& game) {
  machine::Machine& m = game.m;
  m.display().SetMode(machine::VideoMode::k320x200x256);
  gfx::ShowPicture(m, game.palettes, ".\\screen\\Story.dmp", 0);
  gfx::FadeIn(m, game.palettes);
  m.text().SetTextColour(1);  // entry 1 of the story picture's palette
  ClearLowerHalf(m);

  bool interrupted = false;
  game.values.centre_row = 15;
  for (std::string_view line : kFirstPage) {
    play::PrintCentred(m, game.values, line);
    // 150 gives 151 retraces a line.
    if ((interrupted = StoryWait(game, 150)))
      break;
  }
  if (!interrupted) {
    ClearLowerHalf(m);
    m.text().LocateText(13, 1);
    for (std::string_view line : kSecondPage) m.text().PrintText(line, true);
    // The result is not needed: a key and a full wait both lead to the fade-out.
    StoryWait(game, 400);
  }
  gfx::FadeOut(m, game.palettes);
  return Screen::kMainMenu;
}

}  // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.hpp"
#include "game/screens.hpp"
#include "machine/machine.hpp"

namespace game {

Screen EnterPassword(Game& game) {
  machine::Machine& m = game.m;
  // The prompt goes over the menu, which stays on the screen.
  m.text().LocateText(20, 12);
  const std::string typed = m.keyboard().InputLine("Password ");
  // Levels 2 to 8 have passwords to type; level 1 needs none.
  for (int i = 2; i <= 8; ++i) {
    if (typed == game.values.password_table[static_cast<std::size_t>(i)]) {
      game.values.level_number = static_cast<float>(i);
    }
  }
  return Screen::kStartMission;
}

}  // namespace game

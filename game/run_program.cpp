// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/run_program.hpp"

#include <memory>

#include "game/game.hpp"
#include "game/main_menu.hpp"
#include "game/screen_id.hpp"
#include "game/screens.hpp"
#include "game/startup.hpp"
#include "machine/machine.hpp"
#include "machine/rounding.hpp"

namespace game {

namespace {

Screen Run(Game& game, Screen screen) {
  switch (screen) {
    case Screen::kMainMenu:
      return MainMenu(game);
    case Screen::kStartMission:
      return StartMission(game);
    case Screen::kEnterPassword:
      return EnterPassword(game);
    case Screen::kShowStory:
      return ShowStory(game);
    case Screen::kGameOver:
      return GameOver(game);
    case Screen::kGameComplete:
      return GameComplete(game);
    case Screen::kFarewell:
      break;
  }
  // Reached through kFarewell; Farewell is noreturn, so no Screen value has to follow.
  Farewell(game);
}

}  // namespace

int RunProgram(machine::Machine& m, const ProgramHooks& hooks) {
  try {
    const auto game = std::make_unique<Game>(m);
    Screen screen = StartUp(*game);
    // Applied after StartUp, which resets the level, and only once, so later changes to the level
    // number stand.
    if (hooks.menu_level > 0)
      game->values.level_number = static_cast<float>(hooks.menu_level);
    for (;;) {
      // A mission that leads to the next level comes back as kStartMission, so the hook runs at
      // each level start, before play, with the float level number rounded to a whole one.
      if (screen == Screen::kStartMission && hooks.level_started)
        hooks.level_started(machine::RoundHalfEven(game->values.level_number));
      screen = Run(*game, screen);
    }
  } catch (const machine::ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace game

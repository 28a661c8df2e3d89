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

// Runs the program as a chain of screens: each returns the screen to show next, and all share one
// Game. The loop in RunProgram has no exit of its own, so it runs until something ends the program
// inside RunUntilProgramEnd. Farewell is called last with no value returned after it, so it must
// not come back.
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
  Farewell(game);
}

LevelEnd EndOfLevel(const Game& game, int level, Screen next) {
  LevelEnd end;
  end.level = level;
  // The screen that follows tells how the level ended; one not named here counts as kMenu.
  end.how = next == Screen::kStartMission   ? LevelEnd::How::kCleared
            : next == Screen::kGameComplete ? LevelEnd::How::kGameComplete
            : next == Screen::kGameOver     ? LevelEnd::How::kGameOver
                                            : LevelEnd::How::kMenu;
  end.gold_taken = game.play.gold_taken;
  end.retrace = game.m.clock().RetraceCount();
  return end;
}

}  // namespace

int RunProgram(machine::Machine& m, const ProgramHooks& hooks) {
  auto program = [&m, &hooks] {
    const auto game = std::make_unique<Game>(m);
    Screen screen = StartUp(*game);
    // Set after StartUp so that it has the last word; zero or less keeps the level already there.
    if (hooks.menu_level > 0)
      game->values.level_number = static_cast<float>(hooks.menu_level);
    for (;;) {
      const bool plays = screen == Screen::kStartMission;
      // Read before the screen runs, so both hooks report the same level even if play changes
      // level_number.
      const int level = machine::RoundHalfEven(game->values.level_number);
      if (plays && hooks.level_started)
        hooks.level_started(level);
      screen = Run(*game, screen);
      // By now `screen` is the next one, hence the saved `plays`.
      if (plays && hooks.level_ended)
        hooks.level_ended(EndOfLevel(*game, level, screen));
    }
  };
  return machine::RunUntilProgramEnd(m, program);
}

}  // namespace game

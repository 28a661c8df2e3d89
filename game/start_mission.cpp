// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.hpp"
#include "game/screens.hpp"
#include "play/mission.hpp"

namespace game {

Screen StartMission(Game& game) {
  play::PlayContext ctx = game.Play();
  switch (play::StartMission(ctx)) {
    // Moving on to the next level means leaving here and being entered again, so the loop in
    // RunProgram sees each level start and can call its hook.
    case play::PlayExit::kNextLevel:
      return Screen::kStartMission;
    case play::PlayExit::kGameComplete:
      return Screen::kGameComplete;
    case play::PlayExit::kGameOver:
      return Screen::kGameOver;
    case play::PlayExit::kMainMenu:
      break;
  }
  return Screen::kMainMenu;
}

}  // namespace game

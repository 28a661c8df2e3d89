// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace machine {
class Machine;
}

namespace game {

// What the program around the game may ask of it; none of it changes how the game plays.
struct ProgramHooks {
  // Above 0: the level the menu shows when it first comes up, instead of level 1.
  int menu_level = 0;
  // Called with the level's number each time a level starts to be played.
  std::function<void(int level)> level_started;
};

// Runs the game from start-up until the program ends; returns the exit status.
int RunProgram(machine::Machine& m, const ProgramHooks& hooks = {});

}  // namespace game

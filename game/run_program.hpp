// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace machine {
class Machine;
}

namespace game {

// How a level played to its end.
struct LevelEnd {
  enum class How { kCleared, kGameComplete, kGameOver, kMenu };
  int level = 0;
  How how = How::kMenu;
  int gold_taken = 0;
  std::uint64_t retrace = 0;  // the retrace its play ended at
};

// What the program around the game may ask of it; none of it changes how the game plays.
struct ProgramHooks {
  // Above 0: the level the menu shows when it first comes up, instead of level 1.
  int menu_level = 0;
  // Called with the level's number each time a level starts to be played.
  std::function<void(int level)> level_started;
  // Called each time play of a level ends: cleared, the last one cleared, game over, or
  // Escape back to the menu.
  std::function<void(const LevelEnd& end)> level_ended;
};

// Runs the game from start-up until the program ends; returns the exit status.
int RunProgram(machine::Machine& m, const ProgramHooks& hooks = {});

}  // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/run_program.hpp"
#include "host/common/replay_file.hpp"

namespace rig {

// What the program asks of the game when it plays `replay` (app::PrepareGame): the
// menu's first level its "level" line names. A run of the rig plays a recording as every
// host does.
inline game::ProgramHooks ReplayHooks(const host::Replay& replay) {
  game::ProgramHooks hooks;
  hooks.menu_level = replay.menu_level;
  return hooks;
}

}  // namespace rig

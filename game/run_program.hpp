// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace machine {
class Machine;
}

namespace game {

// Runs the game from start-up until the program ends; returns the exit status.
int RunProgram(machine::Machine& m);

}  // namespace game

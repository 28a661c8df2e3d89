/*
 * Sets the 320 by 200 mode, then polls until "5" ends the program, and returns its status.
 */
#include "game/program.hpp"

#include "machine/machine.hpp"

namespace game {

int RunProgram(machine::Machine& m) {
  try {
    m.display().SetMode(machine::VideoMode::k320x200x256);
    for (;;) {
      if (m.keyboard().PollKey() == "5") m.EndProgram();
    }
  } catch (const machine::ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace machine {

class Machine;
struct ProgramEndPoint;

// Thrown by the machine when the program ends, where the build unwinds to the run's
// start (the desktop, the tests): it unwinds every screen back to RunUntilProgramEnd.
// Deliberately not a std::exception, so no handler swallows it.
struct ProgramEnd {
  int status = 0;
};

// Runs the whole program, `body(context)`, on `machine` and returns the status it ended
// with; a fatal error's key prompt waits here, after the body is left. A build without
// C++ exceptions (the browser's: unwinding tables there cost the game half its speed)
// comes back here by a jump instead of a throw. The screens' frames are then left as
// they stand, with what they hold on the heap: the page's game can afford it, since each
// game it plays is an instance of its own.
int RunUntilProgramEnd(Machine& machine, void (*body)(void* context), void* context);

// Where every end of the program goes (the machine's End): the throw, or the jump back.
[[noreturn]] void EndRun(Machine& machine, int status);

template <typename Body>
int RunUntilProgramEnd(Machine& machine, Body& body) {
  return RunUntilProgramEnd(
      machine, [](void* context) { (*static_cast<Body*>(context))(); }, &body);
}

}  // namespace machine

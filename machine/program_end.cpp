// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/program_end.hpp"

#include <cstdlib>
#include <utility>

#include "machine/machine.hpp"

#if D2_PROGRAM_END_JUMPS
#include <csetjmp>
#endif

namespace machine {

#if D2_PROGRAM_END_JUMPS

struct ProgramEndPoint {
  std::jmp_buf jump;
};

int RunOnce(Machine& machine, void (*body)(void*), void* context) {
  ProgramEndPoint point;
  ProgramEndPoint* const outer = machine.end_point_;
  machine.end_point_ = &point;
  if (setjmp(point.jump) == 0) {
    body(context);
    machine.end_point_ = outer;
    return 0;
  }
  machine.end_point_ = outer;
  return machine.end_status_;
}

void EndRun(Machine& machine, int status) {
  // Nothing to come back to is a program that ended outside its run: as a throw with no
  // handler would, it stops.
  if (!machine.end_point_)
    std::abort();
  machine.end_status_ = status;
  std::longjmp(machine.end_point_->jump, 1);
}

#else

int RunOnce(Machine&, void (*body)(void*), void* context) {
  try {
    body(context);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

void EndRun(Machine&, int status) {
  throw ProgramEnd{status};
}

#endif

int RunUntilProgramEnd(Machine& machine, void (*body)(void*), void* context) {
  const int status = RunOnce(machine, body, context);
  if (!std::exchange(machine.prompt_pending_, false))
    return status;
  // A fatal error ended the game's run; its key prompt waits here (Machine::FatalError).
  return RunOnce(
      machine, [](void* m) { static_cast<Machine*>(m)->PromptAfterFatalError(); }, &machine);
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/retrace.hpp"

#include "machine/machine.hpp"
#include "machine/ports.hpp"

namespace gfx {

namespace {
using machine::kInputStatusPort;
using machine::kRetraceBit;
}  // namespace

void WaitRetraceStart(machine::Machine& m) {
  while ((m.In(kInputStatusPort) & kRetraceBit) == 0) {
  }
}

void WaitRetraceEnd(machine::Machine& m) {
  while ((m.In(kInputStatusPort) & kRetraceBit) != 0) {
  }
}

// Called while a retrace is already running, the first half returns at once, so this lasts only
// for the rest of that retrace.
void WaitRetrace(machine::Machine& m) {
  WaitRetraceStart(m);
  WaitRetraceEnd(m);
}

}  // namespace gfx

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace machine {
class Machine;
}

namespace gfx {

// Waits for the next vertical retrace to begin and then to end: the game's one
// timing primitive. Every fade step, animation step and story pause is one of these.
void WaitRetrace(machine::Machine& m);

// The two halves of WaitRetrace, for waits that do something between them.
void WaitRetraceStart(machine::Machine& m);
void WaitRetraceEnd(machine::Machine& m);

}  // namespace gfx

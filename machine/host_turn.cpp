// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/host.hpp"

namespace machine {

#if !D2_HOST_GIVES_TURNS

// Hosts with a thread of their own never ask for a turn; one that did is asked again at
// once, so it waits on its own clock.
void GiveThreadToHost(HostTurn) {}

#endif

}  // namespace machine

#pragma once

#include <functional>
#include <iosfwd>

#include "host/common/presentation.hpp"
#include "machine/host.hpp"

namespace app {

// Runs `game` on the SDL host's game thread while this thread shows its window; returns
// the game's status. A build without the window says so and returns 2.
int RunWindowed(const host::Presentation& presentation, std::ostream& err,
                const std::function<int(machine::Host&)>& game);

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace app {

// Hundredths of a second since local midnight, the PC's time of day, as the game seeds
// its random numbers when no seed is given.
std::uint32_t TimeOfDaySeed();

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace host {

// How fast the window or the page runs the machine clock, in percent of the VGA's own
// pace. The game counts retraces, so at any speed it sees the same run, only later.
inline constexpr int kSlowestSpeed = 50;
inline constexpr int kFullSpeed = 100;
inline constexpr int kSpeedStep = 10;

// "50".."100" in steps of ten; anything else is no speed.
std::optional<int> ParseSpeed(std::string_view text);

// One step slower (direction < 0) or faster, held within the speeds there are.
int SteppedSpeed(int percent, int direction);

}  // namespace host

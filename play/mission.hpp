// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/play_context.hpp"

namespace play {

// Loads and shows level `level_number`, fades it in and plays it to its end.
PlayExit StartMission(PlayContext& ctx);

// One retrace wait and the 31 song ticks that follow it.
void FrameDelay(PlayContext& ctx);

}  // namespace play

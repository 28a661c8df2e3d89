// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {

// The places control can pass to. Each screen runs, then names the next one; no
// screen ever returns into the one that entered it.
enum class Screen {
  kMainMenu,
  kStartMission,
  kEnterPassword,
  kShowStory,
  kGameOver,
  kGameComplete,
  kFarewell,
};

}  // namespace game

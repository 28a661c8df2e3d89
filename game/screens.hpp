// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/screen_id.hpp"

namespace game {

struct Game;

// The screens around play. Each runs once per entry and names the screen that follows.
Screen StartMission(Game& game);
Screen EnterPassword(Game& game);
Screen ShowStory(Game& game);
Screen GameOver(Game& game);
Screen GameComplete(Game& game);
[[noreturn]] void Farewell(Game& game);

// Waits for a key with PollKey alone, as the picture screens and the farewell do.
void WaitForAnyKey(Game& game);

}  // namespace game

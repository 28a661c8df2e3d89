// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/screen_id.hpp"

namespace game {

struct Game;

// Draws the menu behind a black palette, fades it in and waits for a choice.
Screen MainMenu(Game& game);

}  // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/screen_id.hpp"

namespace game {

struct Game;

// Start-up, from the style counts to the saved default palette; then the menu.
Screen StartUp(Game& game);

}  // namespace game

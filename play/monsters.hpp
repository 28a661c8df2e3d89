// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace play {

struct PlayContext;

// Draws monster k at its cell with the level's monster image.
void DrawMonster(PlayContext& ctx, int k);
// Redraws the cell monster k is about to leave: its gold, or blank floor.
void EraseMonsterCell(PlayContext& ctx, int k);
// One step of every monster; true when one of them ends on the hero's cell, in which
// case the monsters after it have neither moved nor been drawn.
bool StepMonsters(PlayContext& ctx);

}  // namespace play

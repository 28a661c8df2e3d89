// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/play_state.hpp"

#include "machine/rounding.hpp"

namespace play {

// Both functions scale by the 8-pixel cell and round once, after adding margin and offset: column
// 3 with margin 3.5 gives 27.5, drawn at 28.
int CellX(const PlayState& state, float column, float offset) {
  return machine::RoundHalfEven(column * 8.0f + state.left_margin + offset);
}

int CellY(const PlayState& state, float row, float offset) {
  return machine::RoundHalfEven(row * 8.0f + state.top_margin + offset);
}

}  // namespace play

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/level_map.hpp"

#include "machine/rounding.hpp"

namespace play {

// Rounds float coordinates half to even before the bounds test, so -0.5 still means column 0;
// outside the grid, play reads a wall and writes are dropped.
float LevelMap::Cell(float column, float row) const {
  const int c = machine::RoundHalfEven(column), r = machine::RoundHalfEven(row);
  return InGrid(c, r) ? At(c, r) : kWallCode;
}

void LevelMap::Set(float column, float row, float code) {
  Set(machine::RoundHalfEven(column), machine::RoundHalfEven(row), code);
}

void LevelMap::Set(int column, int row, float code) {
  if (InGrid(column, row))
    cells_[Index(column, row)] = code;
}

}  // namespace play

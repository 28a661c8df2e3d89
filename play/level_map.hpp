// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace play {

// Cell codes that mean something; every other code is open floor without a picture.
inline constexpr float kWallCode = 35;  // '#'
inline constexpr float kGoldCode = 46;  // '.'

// The cell grid: 65 columns by 17 rows of character codes held as 32-bit floats.
// Nothing outside the grid is ever stored; to the hero and the monsters a cell outside
// it is a wall, so an open map edge cannot lead them off the grid.
class LevelMap {
 public:
  static constexpr int kColumns = 65, kRows = 17;

  static bool InGrid(int column, int row) {
    return column >= 0 && row >= 0 && column < kColumns && row < kRows;
  }

  // The stored code; 0 outside the grid (nothing was written there).
  float Stored(int column, int row) const { return InGrid(column, row) ? At(column, row) : 0; }
  // The code as play sees it: outside the grid, a wall.
  float Cell(float column, float row) const;
  // Stores `code`; a cell outside the grid is not stored.
  void Set(float column, float row, float code);
  void Set(int column, int row, float code);

 private:
  float At(int column, int row) const { return cells_[Index(column, row)]; }
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
  }
  std::array<float, kColumns * kRows> cells_{};
};

}  // namespace play

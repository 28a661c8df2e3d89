// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "machine/host.hpp"
#include "tools/sprite_file.hpp"

namespace replay_bot {

struct Point {
  int x = 0, y = 0;
  friend auto operator<=>(const Point&, const Point&) = default;
};

// A cell of the level, counted from the top-left corner of its walls.
struct Cell {
  int col = 0, row = 0;
  friend auto operator<=>(const Cell&, const Cell&) = default;
};

// The images the game draws with, read from the game folder's sprite files.
struct Images {
  tools::Sprite blank, gold;
  std::array<tools::Sprite, 4> walls;     // Brick, Ice, Fire, Boulder: level n uses n MOD 4
  std::array<tools::Sprite, 4> heroes;    // facing left, right, up, down
  std::array<tools::Sprite, 4> monsters;  // Growl .. Growl4: level n uses n MOD 4

  static Images Load(const std::filesystem::path& game_folder);
};

// One frame as the player sees it: the 320x200 surface and the DAC.
class Screen {
 public:
  explicit Screen(const machine::FrameView& frame);

  bool Dark() const;  // every DAC entry black: nothing can be seen
  const machine::DacPalette& Dac() const { return dac_; }
  // The image stands with its top-left pixel at (x, y).
  bool Shows(const tools::Sprite& image, int x, int y) const;
  // The first place the image stands with its top-left pixel in the rectangle from
  // `low` to `high` (both included), in reading order.
  std::optional<Point> Find(const tools::Sprite& image, Point low, Point high) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  machine::DacPalette dac_{};
};

// The level's cells as the screen shows them: the walls fix the grid and its extent.
class Board {
 public:
  // The grid on which the most cells show `wall`; none when fewer than a few do.
  static std::optional<Board> Read(const Screen& screen, const tools::Sprite& wall);

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  bool Inside(Cell c) const { return c.col >= 0 && c.row >= 0 && c.col < cols_ && c.row < rows_; }
  // Cells outside the walls' extent count as walls.
  bool Wall(Cell c) const;
  // The top-left pixel of the first wall in reading order: it stays as long as the level.
  Point FirstWall() const { return first_wall_; }
  Point PixelOf(Cell c) const { return {origin_.x + 8 * c.col, origin_.y + 8 * c.row}; }
  // The cell whose picture stands exactly at `p`, if one does.
  std::optional<Cell> CellAt(Point p) const;
  // Cells whose picture is `image`.
  std::vector<Cell> CellsShowing(const Screen& screen, const tools::Sprite& image) const;

 private:
  Point origin_, first_wall_;
  int cols_ = 0, rows_ = 0;
  std::vector<bool> walls_;
};

}  // namespace replay_bot

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dev/screen_reader.hpp"

#include <algorithm>
#include <string>

#include "gfx/sprites.hpp"
#include "tools/byte_file.hpp"

namespace replay_bot {

namespace {

// A sprite is found by name as sprites/NAME.spr below the game folder. The decoder's warnings end
// with this function and are not shown.
tools::Sprite LoadSprite(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::string> warnings;
  return tools::DecodeSpr(tools::ReadFileBytes(folder / "sprites" / (name + ".spr")), name,
                          warnings);
}

}  // namespace

Images Images::Load(const std::filesystem::path& game_folder) {
  using gfx::SpriteBanks;
  // The pointer to member names the bank, so one lambda loads from any of them and leaves the file
  // naming to gfx::SpriteFileName.
  auto load = [&](gfx::SpriteBank SpriteBanks::*bank, int slot) {
    return LoadSprite(game_folder, std::string(gfx::SpriteFileName(bank, slot)));
  };
  Images images;
  images.blank = load(&SpriteBanks::blank_tile, 0);
  images.gold = load(&SpriteBanks::gold_tile, 0);
  for (int i = 0; i < 4; ++i) {
    const auto at = static_cast<std::size_t>(i);
    images.walls[at] = load(&SpriteBanks::wall_tiles, i);
    images.heroes[at] = load(&SpriteBanks::hero_frames, i);
    images.monsters[at] = load(&SpriteBanks::monster_frames, i);
  }
  return images;
}

// Copies the pixels, so a Screen stays valid after the frame it was made from is gone.
Screen::Screen(const machine::FrameView& frame)
    : width_(frame.width),
      height_(frame.height),
      pixels_(frame.pixels.begin(), frame.pixels.end()) {
  // Without a DAC the palette keeps its initial entries, and Dark() is then true.
  if (frame.dac)
    dac_ = *frame.dac;
  // A size of 0 makes Shows refuse any position, so on a text screen neither Find nor Board::Read
  // finds a thing.
  if (!frame.graphics)
    width_ = height_ = 0;
}

bool Screen::Dark() const {
  return std::all_of(dac_.begin(), dac_.end(),
                     [](const machine::Rgb6& c) { return c == machine::Rgb6{}; });
}

bool Screen::Shows(const tools::Sprite& image, int x, int y) const {
  // The image must lie wholly on the screen: 8 pixels wide at x = 313 would end at 321, past a
  // width of 320.
  if (image.width <= 0 || x < 0 || y < 0 || x + image.width > width_ || y + image.height > height_)
    return false;
  for (int row = 0; row < image.height; ++row) {
    const auto* on_screen = &pixels_[static_cast<std::size_t>((y + row) * width_ + x)];
    const auto* in_image = &image.pixels[static_cast<std::size_t>(row * image.width)];
    // Pixel values are compared exactly, with no transparent colour: a single differing pixel
    // means the image is not there.
    if (!std::equal(in_image, in_image + image.width, on_screen))
      return false;
  }
  return true;
}

std::optional<Point> Screen::Find(const tools::Sprite& image, Point low, Point high) const {
  // The rectangle is clipped to the screen: low is raised to 0, and the size tests stop the search
  // where the image would no longer fit.
  for (int y = std::max(low.y, 0); y <= high.y && y + image.height <= height_; ++y) {
    for (int x = std::max(low.x, 0); x <= high.x && x + image.width <= width_; ++x) {
      if (Shows(image, x, y))
        return Point{x, y};
    }
  }
  return std::nullopt;
}

std::optional<Board> Board::Read(const Screen& screen, const tools::Sprite& wall) {
  constexpr int kFewestWalls = 8;
  // The grid's phase: the one of the 64 on which the most cells show the wall.
  int best_count = 0;
  Point best_phase;
  for (int py = 0; py < 8; ++py) {
    for (int px = 0; px < 8; ++px) {
      int count = 0;
      for (int y = py; y + 8 <= 200; y += 8) {
        for (int x = px; x + 8 <= 320; x += 8) count += screen.Shows(wall, x, y) ? 1 : 0;
      }
      // Strictly greater, so on a tie the first phase tried wins.
      if (count > best_count) {
        best_count = count;
        best_phase = {px, py};
      }
    }
  }
  // Too few matches mean that no level is on screen. Past this point the list of walls cannot be
  // empty, which front() below relies on.
  if (best_count < kFewestWalls)
    return std::nullopt;

  std::vector<Point> walls;
  for (int y = best_phase.y; y + 8 <= 200; y += 8) {
    for (int x = best_phase.x; x + 8 <= 320; x += 8) {
      if (screen.Shows(wall, x, y))
        walls.push_back({x, y});
    }
  }
  Point low = walls.front(), high = walls.front();
  for (const Point& p : walls) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  Board board;
  // The corner of the walls' extent need not be a wall itself. With walls at (11, 5) and (3, 13)
  // the origin is (3, 5), but the first wall is (11, 5).
  board.origin_ = low;
  board.first_wall_ = walls.front();
  // Both end columns count: walls from x = 3 to x = 75 span 72 / 8 + 1 = 10 columns.
  board.cols_ = (high.x - low.x) / 8 + 1;
  board.rows_ = (high.y - low.y) / 8 + 1;
  board.walls_.assign(static_cast<std::size_t>(board.cols_ * board.rows_), false);
  for (const Point& p : walls) {
    board.walls_[static_cast<std::size_t>((p.y - low.y) / 8 * board.cols_ + (p.x - low.x) / 8)] =
        true;
  }
  return board;
}

bool Board::Wall(Cell c) const {
  // Inside is tested first, so the index is only formed for a cell of the grid.
  return !Inside(c) || walls_[static_cast<std::size_t>(c.row * cols_ + c.col)];
}

std::optional<Cell> Board::CellAt(Point p) const {
  const int dx = p.x - origin_.x, dy = p.y - origin_.y;
  // A picture between two cells has no cell. With the origin at x = 3, a picture at x = 19 is in
  // column 2, while one at x = 20 is in none.
  if (dx < 0 || dy < 0 || dx % 8 != 0 || dy % 8 != 0)
    return std::nullopt;
  const Cell c{dx / 8, dy / 8};
  if (!Inside(c))
    return std::nullopt;
  return c;
}

std::vector<Cell> Board::CellsShowing(const Screen& screen, const tools::Sprite& image) const {
  std::vector<Cell> cells;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      const Point p = PixelOf({col, row});
      if (screen.Shows(image, p.x, p.y))
        cells.push_back({col, row});
    }
  }
  return cells;
}

}  // namespace replay_bot

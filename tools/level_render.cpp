// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level_render.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "gfx/sprites.hpp"
#include "play/game_values.hpp"
#include "tools/level_reader.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

// Draws a level's opening picture from the bytes of the level file and sprites loaded beforehand.
// RenderLevel finds the level's span, reads it into a MapText and copies that into a Grid. Walls
// and gold are drawn from the Grid, the hero and monsters from the marks MapText keeps. The map's
// last row and column fix the margins that all of these share. A level that cannot be found
// throws, while an image that does not fit is left out with a warning.
constexpr std::uint8_t kTitleColour = 15;
constexpr int kGradientRight = 100, kGradientBottom = 16, kGradientBase = 64;

// Level 4 gives 0 and level 5 gives 1. The level must not be negative, as a negative remainder
// would turn into a huge index.
std::size_t StyleOf(int level) {
  return static_cast<std::size_t>(level % 4);
}

// A float coordinate handed to the display: nearest integer, halves to even.
int ToPixel(float value) {
  // Under the default rounding mode lrint gives 36 for 35.5 and 0 for -0.5.
  return static_cast<int>(std::lrint(value));
}

// The game's cell grid: codes as floats would hold them; S and G are not stored and
// nothing outside the grid is.
class Grid {
 public:
  // Text beyond the grid is cut off. Cells without a stored code, S and G among them, stay 0,
  // which is neither wall nor gold and so draws nothing.
  explicit Grid(const MapText& map) {
    for (int r = 0; r < std::min(static_cast<int>(map.rows.size()), kGridRows); ++r) {
      const auto& row = map.rows[static_cast<std::size_t>(r)];
      for (int c = 0; c < std::min(static_cast<int>(row.size()), kGridColumns); ++c) {
        const std::uint8_t code = row[static_cast<std::size_t>(c)];
        if (code != 'S' && code != 'G')
          cells_[Index(c, r)] = code;
      }
    }
  }
  std::uint8_t At(int column, int row) const {
    // RenderLevel walks down to the map's last line end, which is not limited to the grid's rows,
    // so this check keeps it inside the array.
    if (column < 0 || row < 0 || column >= kGridColumns || row >= kGridRows)
      return 0;
    return cells_[Index(column, row)];
  }

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row * kGridColumns + column);
  }
  std::array<std::uint8_t, kGridColumns * kGridRows> cells_{};
};

}  // namespace

std::string_view LevelPassword(int level) {
  // The table is indexed by the level itself, so the range test has to come first.
  return level >= 1 && level <= 8 ? play::kPasswords[static_cast<std::size_t>(level)] : "";
}

LevelSpan FindLevelOrThrow(std::span<const std::uint8_t> file, int level) {
  const LevelSpan span = FindLevel(file, level);
  if (span.found == LevelSpan::Found::kMarkerMissing) {
    throw ToolError("Level " + std::to_string(level) + " not found");
  }
  if (span.found == LevelSpan::Found::kEndMissing) {
    throw ToolError("level " + std::to_string(level) + ": its map never ends (no '" +
                    std::string(1, static_cast<char>(LevelMarker(level + 1))) + "' follows it)");
  }
  return span;
}

std::array<std::string_view, 4> LevelSpriteNames(int level) {
  // The images start-up puts in those slots: the level's wall and monster style, the gold,
  // and the hero as play first draws him, facing down.
  const int style = static_cast<int>(StyleOf(level));
  return {gfx::SpriteFileName(&gfx::SpriteBanks::wall_tiles, style),
          gfx::SpriteFileName(&gfx::SpriteBanks::gold_tile, 0),
          gfx::SpriteFileName(&gfx::SpriteBanks::hero_frames, 3),
          gfx::SpriteFileName(&gfx::SpriteBanks::monster_frames, style)};
}

Screen RenderLevel(std::span<const std::uint8_t> file, int level, const LevelSprites& sprites,
                   std::vector<std::string>& warnings) {
  const LevelSpan span = FindLevelOrThrow(file, level);
  const MapText map = ReadMapText(file, span.map_begin, span.map_end);
  const Grid grid(map);
  const int last_row = map.line_ends;
  // Only the width is clamped; the row count is used as read.
  const int last_column = std::min(map.last_stored_column, kMapMaxColumns - 1);
  const float top = (199.0f - (8.0f * static_cast<float>(last_row) + 8.0f)) / 2.0f;
  // A full map, with last column 39, gets a margin of (319 - 320) / 2 = -0.5. Column 0 then rounds
  // to pixel 0 and column 39 from 311.5 to 312, which fills the 320 pixels exactly.
  const float left = (319.0f - (8.0f * static_cast<float>(last_column) + 8.0f)) / 2.0f;
  const auto cell_x = [&](int c) { return ToPixel(static_cast<float>(c) * 8.0f + left); };
  const auto cell_y = [&](int r) { return ToPixel(static_cast<float>(r) * 8.0f + top); };

  Screen screen;
  const auto put = [&](int x, int y, const Sprite& image, const std::string& what) {
    if (!screen.PutImage(x, y, image)) {
      warnings.push_back(what + " at pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") is off the screen: the game would stop with \"Illegal function "
                         "call\"; it is left out");
    }
  };

  int gold_left = 0;
  for (int r = 0; r <= last_row; ++r) {
    for (int c = 0; c <= last_column; ++c) {
      const std::uint8_t code = grid.At(c, r);
      const std::string where =
          "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
      if (code == kGoldCode) {
        put(cell_x(c), cell_y(r), sprites.gold, "the gold at " + where);
        // Counted even if its image was left out, but only within the drawn columns: gold beyond
        // column 39 is not in the number shown.
        ++gold_left;
      }
      if (code == kWallCode)
        put(cell_x(c), cell_y(r), sprites.wall, "the wall at " + where);
    }
  }

  screen.SetTextColour(kTitleColour);
  screen.LocateText(1, 1);
  screen.PrintText("LEVEL ", false);
  screen.PrintNumber(static_cast<float>(level), true);
  for (int x = 0; x <= kGradientRight; ++x) {
    for (int y = 0; y <= kGradientBottom; ++y) {
      // Recolours by pixel value, so anything already drawn in this corner in the title's colour
      // changes too. Row 5 becomes 64 + 5 = 69. The gold count is printed after this pass and is
      // not touched by it.
      if (screen.GetPixel(x, y) == kTitleColour)
        screen.SetPixel(x, y, kGradientBase + y);
    }
  }
  const std::string_view password = LevelPassword(level);
  // Centres the password by its length: 5 characters start at column 18, and 6 give 17.5, which
  // also rounds to 18.
  screen.LocateText(24, ToPixel((41.0f - static_cast<float>(password.size())) / 2.0f));
  screen.PrintText(password, false);

  if (map.starts.empty()) {
    warnings.push_back("level " + std::to_string(level) +
                       " has no start mark \"S\": the hero is not drawn");
  } else {
    // The last S in the text wins. Its column may lie right of last_column, since S does not widen
    // the map.
    const MapMark& s = map.starts.back();
    put(cell_x(s.column), cell_y(s.row), sprites.hero, "the hero");
  }
  // Monsters beyond the game's slots are dropped without a warning, in the order of the text.
  const std::size_t monsters = std::min<std::size_t>(map.monsters.size(), kMaxMonsters);
  for (std::size_t k = 0; k < monsters; ++k) {
    const MapMark& g = map.monsters[k];
    put(cell_x(g.column), cell_y(g.row), sprites.monster, "monster " + std::to_string(k + 1));
  }
  put(0, 8, sprites.gold, "the gold icon");
  screen.LocateText(2, 2);
  screen.PrintNumber(static_cast<float>(gold_left), true);
  return screen;
}

}  // namespace tools

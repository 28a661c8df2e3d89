// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "play/level_map.hpp"
#include "play/level_span.hpp"
#include "play/play_state.hpp"

namespace tools {

// The limits the game's tables set on a map.
inline constexpr int kMapMaxColumns = 40;  // only columns 0..39 are drawn
inline constexpr int kMapMaxRows = 16;     // line ends; the cleared area is 16 rows
inline constexpr int kMaxMonsters = play::PlayState::kMonsterSlots;
inline constexpr int kGridColumns = play::LevelMap::kColumns;
inline constexpr int kGridRows = play::LevelMap::kRows;
inline constexpr std::uint8_t kWallCode = '#';
inline constexpr std::uint8_t kGoldCode = '.';

// Where the game finds a level: the game's own reading (play/level_span.hpp).
using play::FindLevel;
using play::LevelMarker;
using play::LevelSpan;

// A cell of the map text, with where it stands in the file.
struct MapMark {
  int row = 0, column = 0;  // counted from 0, as the game's cells are
  std::size_t offset = 0;
};

// A map as the game reads it: CR ignored, LF ends a row, every other byte takes up
// one column. "S" and "G" are kept as letters here; the game stores neither.
struct MapText {
  std::vector<std::vector<std::uint8_t>> rows;    // line_ends + 1 rows
  std::vector<std::vector<std::size_t>> offsets;  // the file offset of each cell
  std::vector<std::size_t> row_offsets;           // where each row begins in the file
  int line_ends = 0;                              // the game's MapLastRow
  int last_stored_column = 0;                     // the game's MapLastCol, unclamped
  std::vector<MapMark> starts;                    // every "S"
  std::vector<MapMark> monsters;                  // every "G"

  bool Holds(int column, int row) const {
    return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 &&
           column < static_cast<int>(rows[static_cast<std::size_t>(row)].size());
  }
  std::uint8_t At(int column, int row) const {
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};

MapText ReadMapText(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end);

}  // namespace tools

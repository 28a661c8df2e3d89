// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level_reader.hpp"

#include <algorithm>

namespace tools {
namespace {

// Finds a level's map by plain byte searches and splits it into rows of cells. FindLevel looks for
// the level's digit from the start of the file, then for the next level's digit from the map's
// start on; the range it returns is what ReadMapText takes. FindByte reports a failed search as
// the file size, which FindLevel turns into its two missing states.
std::size_t FindByte(std::span<const std::uint8_t> file, std::size_t from, std::uint8_t value) {
  for (std::size_t i = from; i < file.size(); ++i) {
    if (file[i] == value)
      return i;
  }
  return file.size();  // the game reads zeros past the end and never finds a digit
}

}  // namespace

std::uint8_t LevelMarker(int level) {
  return static_cast<std::uint8_t>('0' + (level % 10 + 10) % 10);
}

LevelSpan FindLevel(std::span<const std::uint8_t> file, int level) {
  LevelSpan span;
  span.marker = FindByte(file, 0, LevelMarker(level));
  if (span.marker == file.size()) {
    span.found = LevelSpan::Found::kMarkerMissing;
    return span;
  }
  span.map_begin = span.marker + 3;
  // A map_begin past the end also yields the file size, so a file cut short there counts as
  // kEndMissing.
  span.map_end = FindByte(file, span.map_begin, LevelMarker(level + 1));
  if (span.map_end == file.size()) {
    span.found = LevelSpan::Found::kEndMissing;
    return span;
  }
  span.found = LevelSpan::Found::kYes;
  span.last = span.map_end + 1 < file.size() && file[span.map_end + 1] == 'Q';
  return span;
}

MapText ReadMapText(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end) {
  MapText map;
  // Row 0 exists before any byte is read, so rows.back() is valid and an empty range still gives
  // one row.
  map.rows.emplace_back();
  map.offsets.emplace_back();
  map.row_offsets.push_back(begin);
  end = std::min(end, file.size());
  for (std::size_t at = begin; at < end; ++at) {
    const std::uint8_t byte = file[at];
    if (byte == '\r')
      continue;
    if (byte == '\n') {
      ++map.line_ends;
      map.rows.emplace_back();
      map.offsets.emplace_back();
      map.row_offsets.push_back(at + 1);
      continue;
    }
    const int row = map.line_ends;
    const int column = static_cast<int>(map.rows.back().size());
    if (byte == 'S') {
      map.starts.push_back({row, column, at});
    } else if (byte == 'G') {
      map.monsters.push_back({row, column, at});
    } else {
      // "S" and "G" take a column but do not move this: "#.S" gives 1, not 2.
      map.last_stored_column = std::max(map.last_stored_column, column);
    }
    map.rows.back().push_back(byte);
    map.offsets.back().push_back(at);
  }
  return map;
}

}  // namespace tools

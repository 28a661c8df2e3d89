// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level_reader.hpp"

#include <algorithm>

namespace tools {

// Splits the bytes from `begin` up to `end`, cut to the file's size, into rows in a single pass. A
// row is opened before the loop and after each LF, so back() is valid throughout and line_ends is
// its index. "ab\n" thus gives two rows, the second empty.
MapText ReadMapText(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end) {
  MapText map;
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
      // S and G take up a column but do not widen the map: "#..G" leaves this at 2.
      map.last_stored_column = std::max(map.last_stored_column, column);
    }
    map.rows.back().push_back(byte);
    map.offsets.back().push_back(at);
  }
  return map;
}

}  // namespace tools

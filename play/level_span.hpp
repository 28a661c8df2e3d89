// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace play {

// The byte that starts level n: the last digit of n ("0" for level 10).
std::uint8_t LevelMarker(int level);

// Where the game finds a level in its level file: its marker is the first byte of the
// file equal to it, its map runs from three bytes after the marker (two are skipped
// unseen) up to the first byte equal to the next level's marker, and a "Q" right after
// that byte makes it the last level.
struct LevelSpan {
  enum class Found { kYes, kMarkerMissing, kEndMissing };
  Found found = Found::kMarkerMissing;
  std::size_t marker = 0;
  std::size_t map_begin = 0;  // may lie past the end of the file
  std::size_t map_end = 0;    // offset of the next level's marker
  bool last = false;
};

LevelSpan FindLevel(std::span<const std::uint8_t> file, int level);

// How many levels the file holds as the game reads it: levels 1, 2, ... up to the one
// marked last, at most `most` (level 11's marker is level 1's again, so a file without
// a last level goes round for ever); 0 when it holds none.
int CountLevels(std::span<const std::uint8_t> file, int most);

}  // namespace play

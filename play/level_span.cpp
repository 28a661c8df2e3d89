// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/level_span.hpp"

namespace play {
namespace {

std::size_t FindByte(std::span<const std::uint8_t> file, std::size_t from, std::uint8_t value) {
  // A `from` past the end skips the loop and gives file.size(), the not-found value.
  for (std::size_t i = from; i < file.size(); ++i) {
    if (file[i] == value)
      return i;
  }
  return file.size();  // the game reads zeros past the end and never finds a digit
}

}  // namespace

std::uint8_t LevelMarker(int level) {
  // Adding 10 keeps negative levels in 0..9: -1 gives '9'. Levels ten apart share a digit.
  return static_cast<std::uint8_t>('0' + (level % 10 + 10) % 10);
}

LevelSpan FindLevel(std::span<const std::uint8_t> file, int level) {
  LevelSpan span;
  span.marker = FindByte(file, 0, LevelMarker(level));
  if (span.marker == file.size()) {
    span.found = LevelSpan::Found::kMarkerMissing;
    return span;
  }
  // Skips the digit and two bytes after it. Near the end of the file this can pass map_end; the
  // search below then reports kEndMissing.
  span.map_begin = span.marker + 3;
  span.map_end = FindByte(file, span.map_begin, LevelMarker(level + 1));
  if (span.map_end == file.size()) {
    span.found = LevelSpan::Found::kEndMissing;
    return span;
  }
  span.found = LevelSpan::Found::kYes;
  span.last = span.map_end + 1 < file.size() && file[span.map_end + 1] == 'Q';
  return span;
}

int CountLevels(std::span<const std::uint8_t> file, int most) {
  for (int level = 1; level <= most; ++level) {
    const LevelSpan span = FindLevel(file, level);
    // The count stops at the first gap: if level 3 is not found, the result is 2, whatever
    // follows.
    if (span.found != LevelSpan::Found::kYes)
      return level - 1;
    if (span.last)
      return level;
  }
  return most;
}

}  // namespace play

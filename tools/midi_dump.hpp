// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace tools {

// What the game makes of a song file: the dump's findings in numbers.
struct SongDumpSummary {
  bool playable = false;  // false: the game ends at start-up or at the first menu on this file
  int warnings = 0;       // places where the game reads the file otherwise than a MIDI player
  int tracks_played = 0;  // tracks the game starts (at most 65)
  std::vector<std::int64_t> track_ends;  // per track played: the tick it ends in, 0 at once
  std::int64_t song_ticks = 0;  // the tick in which the song starts again: the loop's length
  double song_seconds = 0.0;    // the same at the game's 32 ticks a retrace
  std::int64_t events = 0;      // events read, all tracks
  std::int64_t running_status_events = 0;
};

// The game plays 32 song ticks every retrace of the 70.086 Hz display.
double GameTicksPerSecond();

// Writes the events of `file` as the game reads them, with their ticks and times, and
// what the game would not handle. Never reads outside `file`.
SongDumpSummary DumpSong(std::span<const std::uint8_t> file, std::ostream& out);

// `dravick2-tools midi dump FILE`, args = {"FILE"}. Returns 0 when the game can play the
// file, 1 when it cannot (or the file cannot be read), 2 on a usage error.
int MidiDumpMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools

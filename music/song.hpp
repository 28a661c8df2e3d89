// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/files.hpp"
#include "music/midi_port.hpp"

namespace machine {
class Machine;
}

namespace music {

inline constexpr const char* kDefaultSongName = ".\\music\\windmill.mid";

// Where one track of the song stands. The song is never loaded: every byte is read
// from the open file at the moment it is needed.
struct TrackCursor {
  std::int32_t position = 0;  // 0-based offset of the next byte
  std::int32_t wait = 0;      // ticks until the next event is due
  bool active = false;
  std::int32_t last_status = 0;  // kept across rewinds
};

struct Song {
  static constexpr int kTrackSlots = 65;  // tracks past these are ignored
  std::string file_name;
  machine::FileHandle file = 0;
  std::int64_t file_size = 0;
  int track_count = 0;
  std::array<TrackCursor, kTrackSlots> tracks{};

  // The tracks the table can hold.
  int PlayableTracks() const { return track_count < kTrackSlots ? track_count : kTrackSlots; }
};

// The MIDI output and the song: what the play loop moves and the screens silence.
struct Music {
  MidiPort midi;
  Song song;
};

// Opens the song (the default or the command-line tail) and tests its header; a file
// that is not a usable song ends the program with its message on the text screen.
void OpenSong(machine::Machine& m, Song& song);
// Starts every track again from its first event.
void SongRewind(machine::Machine& m, Song& song);

// The track reader, one byte at a time.
int ReadTrackByte(machine::Machine& m, Song& song, int track);
void ReadDeltaTime(machine::Machine& m, Song& song, int track);
void PlayTrackEvent(machine::Machine& m, Song& song, MidiPort& midi, int track);
void ReadSystemEvent(machine::Machine& m, Song& song, int track, int status);

// Advances the song by one tick.
void SongTick(machine::Machine& m, Music& music);

}  // namespace music

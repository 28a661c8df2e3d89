// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/song.hpp"

#include <limits>
#include <string_view>

#include "machine/machine.hpp"

namespace music {
namespace {

// Offsets are 0-based; the byte reader counts from 1.
std::string ReadAt(machine::Machine& m, const Song& song, std::int64_t offset, int count) {
  const std::int64_t position = offset + 1;
  const auto clamped = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::max<std::int64_t>(position, std::numeric_limits<std::int32_t>::min()),
      std::numeric_limits<std::int32_t>::max()));
  return m.files().ReadByteAt(song.file, clamped, count);
}

int ByteAt(machine::Machine& m, const Song& song, std::int64_t offset) {
  return static_cast<unsigned char>(ReadAt(m, song, offset, 1)[0]);
}

// Moves a track's position, saturating rather than overflowing: a position that far
// out lies past the end of any file.
void MovePosition(TrackCursor& track, std::int64_t by) {
  const std::int64_t moved = static_cast<std::int64_t>(track.position) + by;
  track.position = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::max<std::int64_t>(moved, std::numeric_limits<std::int32_t>::min()),
      std::numeric_limits<std::int32_t>::max()));
}

// value * 128 + low seven bits, wrapping in 32 bits as the PC's arithmetic did.
std::int32_t Accumulate(std::int32_t value, int byte) {
  const std::uint32_t wrapped =
      static_cast<std::uint32_t>(value) * 128u + static_cast<std::uint32_t>(byte & 0x7F);
  return static_cast<std::int32_t>(wrapped);
}

std::int32_t ReadVariableLength(machine::Machine& m, Song& song, int track) {
  int byte = ReadTrackByte(m, song, track);
  std::int32_t value = byte & 0x7F;
  while ((byte & 0x80) != 0) {
    byte = ReadTrackByte(m, song, track);
    value = Accumulate(value, byte);
  }
  return value;
}

std::int32_t BigEndian32(const std::string& bytes) {
  std::uint32_t value = 0;
  for (char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
  return static_cast<std::int32_t>(value);
}

}  // namespace

void OpenSong(machine::Machine& m, Song& song) {
  const std::string tail = m.CommandTail();
  song.file_name = tail.empty() ? std::string(kDefaultSongName) : tail;
  song.file = m.files().OpenByteFile(song.file_name);
  song.file_size = m.files().SizeOf(song.file);
  const std::string path = m.files().HostPathOf(song.file);

  if (ReadAt(m, song, 0, 4) != "MThd") {
    m.text().PrintText("Not a .MID file!", true);
    m.EndProgramFailed(path + ": not a MIDI file (no \"MThd\" at its start)");
  }
  song.track_count = ByteAt(m, song, 11);
  if (ByteAt(m, song, 12) > 127) {
    m.text().PrintText("Neg not handled", true);
    m.EndProgramFailed(path + ": the song's time base is in SMPTE frames, which is not handled");
  }
}

void SongRewind(machine::Machine& m, Song& song) {
  std::int64_t chunk = 14;
  for (int k = 0; k < song.PlayableTracks(); ++k) {
    TrackCursor& track = song.tracks[static_cast<std::size_t>(k)];
    track.position = 0;
    MovePosition(track, chunk + 8);
    track.active = true;
    if (ReadAt(m, song, chunk, 4) != "MTrk") {
      m.EndProgramFailed(m.files().HostPathOf(song.file) + ": track " + std::to_string(k + 1) +
                         " has no \"MTrk\" chunk at offset " + std::to_string(chunk));
    }
    chunk += 8 + static_cast<std::int64_t>(BigEndian32(ReadAt(m, song, chunk + 4, 4)));
    const int first = ReadTrackByte(m, song, k);
    if (first == 0xF0) {
      ReadSystemEvent(m, song, k, 0xF0);
    } else {
      MovePosition(track, -1);
    }
    ReadDeltaTime(m, song, k);
  }
}

int ReadTrackByte(machine::Machine& m, Song& song, int track) {
  TrackCursor& cursor = song.tracks[static_cast<std::size_t>(track)];
  const int byte = ByteAt(m, song, cursor.position);
  MovePosition(cursor, 1);
  return byte;
}

void ReadDeltaTime(machine::Machine& m, Song& song, int track) {
  song.tracks[static_cast<std::size_t>(track)].wait = ReadVariableLength(m, song, track);
}

void PlayTrackEvent(machine::Machine& m, Song& song, MidiPort& midi, int track) {
  TrackCursor& cursor = song.tracks[static_cast<std::size_t>(track)];
  // A track that runs into the end of the file without End of Track ends there.
  if (cursor.position >= song.file_size) {
    cursor.active = false;
    return;
  }
  int status = ReadTrackByte(m, song, track);
  if (status >= 0xF0) {
    ReadSystemEvent(m, song, track, status);
    return;
  }
  if (status <= 0x7F) {  // running status: the byte is the event's first data byte
    status = cursor.last_status;
    MovePosition(cursor, -1);
  }
  cursor.last_status = status;
  switch (status >> 4) {
    case 0x8:
    case 0x9:
    case 0xA:
    case 0xB:
    case 0xE:
      SendMidiByte(m, midi, status);
      SendMidiByte(m, midi, ReadTrackByte(m, song, track));
      SendMidiByte(m, midi, ReadTrackByte(m, song, track));
      break;
    case 0xC:
    case 0xD:
      SendMidiByte(m, midi, status);
      SendMidiByte(m, midi, ReadTrackByte(m, song, track));
      break;
    default:  // no channel event yet on this track: nothing to repeat
      break;
  }
}

void ReadSystemEvent(machine::Machine& m, Song& song, int track, int status) {
  TrackCursor& cursor = song.tracks[static_cast<std::size_t>(track)];
  if (status == 0xF0) {
    const std::int64_t block = static_cast<std::int64_t>(cursor.position) - 1;  // its F0
    const std::int32_t length = ReadVariableLength(m, song, track);
    // A length that wrapped negative far enough to send the track back before its F0
    // would have it read its way to the same block again, for ever: such a track ends
    // here. A shorter step back lands on the F0 or in the length's bytes, which are then
    // read as a delta-time, and the track plays on.
    if (static_cast<std::int64_t>(cursor.position) + length < block) {
      cursor.active = false;
      return;
    }
    MovePosition(cursor, length);
    return;
  }
  const int type = ReadTrackByte(m, song, track);
  if (type == 0x2F) {
    cursor.active = false;
  } else if (type == 0x51) {
    MovePosition(cursor, 4);  // length byte and three tempo bytes, whatever they say
  } else if (type <= 0x7F) {
    MovePosition(cursor, ReadTrackByte(m, song, track));
  }
}

void SongTick(machine::Machine& m, Music& music) {
  Song& song = music.song;
  for (int k = 0; k < song.PlayableTracks(); ++k) {
    TrackCursor& track = song.tracks[static_cast<std::size_t>(k)];
    if (!track.active)
      continue;
    track.wait = static_cast<std::int32_t>(static_cast<std::uint32_t>(track.wait) - 1u);
    while (track.wait < 1) {
      PlayTrackEvent(m, song, music.midi, k);
      if (!track.active)
        break;
      ReadDeltaTime(m, song, k);
      if (track.wait != 0)
        break;
    }
  }
  for (int k = 0; k < song.PlayableTracks(); ++k) {
    if (song.tracks[static_cast<std::size_t>(k)].active)
      return;
  }
  SongRewind(m, song);
}

}  // namespace music

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/midi_dump.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_machine.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream in(text);
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

void Append(Bytes& to, const Bytes& from) {
  to.insert(to.end(), from.begin(), from.end());
}

void Append32(Bytes& to, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    to.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

struct HeaderFields {
  unsigned tracks = 1;
  unsigned division = 96;
  std::uint32_t length = 6;
};

Bytes Header(HeaderFields fields) {
  Bytes bytes = {'M', 'T', 'h', 'd'};
  Append32(bytes, fields.length);
  Append(bytes,
         {0, 1, static_cast<std::uint8_t>(fields.tracks >> 8),
          static_cast<std::uint8_t>(fields.tracks), static_cast<std::uint8_t>(fields.division >> 8),
          static_cast<std::uint8_t>(fields.division)});
  for (std::uint32_t extra = 6; extra < fields.length; ++extra) bytes.push_back(0);
  return bytes;
}

Bytes Chunk(const Bytes& data) {
  Bytes bytes = {'M', 'T', 'r', 'k'};
  Append32(bytes, static_cast<std::uint32_t>(data.size()));
  Append(bytes, data);
  return bytes;
}

// A file of one track holding `track` (hex bytes).
Bytes OneTrack(const std::string& track) {
  Bytes file = Header({});
  Append(file, Chunk(Hex(track)));
  return file;
}

struct Dump {
  tools::SongDumpSummary summary;
  std::string text;
};

Dump DumpOf(const Bytes& file) {
  std::ostringstream out;
  Dump dump;
  dump.summary = tools::DumpSong(file, out);
  dump.text = out.str();
  return dump;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(MidiDump, RunningStatusSendsTheLastStatusAgain) {
  const Dump dump = DumpOf(OneTrack("00 90 3C 40  00 3C 00  00 FF 2F 00"));
  EXPECT_TRUE(dump.summary.playable);
  EXPECT_EQ(dump.summary.warnings, 0) << dump.text;
  EXPECT_EQ(dump.summary.running_status_events, 1);
  EXPECT_TRUE(Contains(dump.text, "90 3C 40  Note On, channel 1: key 60, velocity 64\n"))
      << dump.text;
  EXPECT_TRUE(Contains(dump.text,
                       "90 3C 00  Note On, channel 1: key 60, velocity 0 (note off) "
                       "(running status)\n"))
      << dump.text;
}

// The tick in which a track's End of Track is read, as the song tick counts delta-times:
// a track starts in tick max(d, 1), 0 stays in the same tick, a negative delta-time waits
// one tick, and delta-times wrap at 32 bits.
TEST(MidiDump, TicksFollowTheSongTick) {
  struct Case {
    const char* track;
    std::int64_t end_tick;
  };
  const Case cases[] = {
      {"00 FF 2F 00", 1},
      {"01 FF 2F 00", 1},
      {"02 FF 2F 00", 2},
      {"00 90 3C 40  00 FF 2F 00", 1},
      {"00 90 3C 40  05 FF 2F 00", 6},
      {"00 90 3C 40  83 60 FF 2F 00", 481},
      {"FF FF FF 7F FF 2F 00", 268435455},
      {"00 90 3C 40  8F FF FF FF 7F FF 2F 00", 2},                // -1
      {"00 90 3C 40  88 80 80 80 00 FF 2F 00", 1 + (1LL << 31)},  // the most negative
      {"00 90 3C 40  81 80 80 80 80 01 FF 2F 00", 2},             // 2^35 + 1 wraps to 1
  };
  for (const Case& c : cases) {
    const Dump dump = DumpOf(OneTrack(c.track));
    EXPECT_EQ(dump.summary.song_ticks, c.end_tick) << c.track << "\n" << dump.text;
  }
}

TEST(MidiDump, FirstByteF0IsABlockBeforeTheFirstDeltaTime) {
  const Dump dump = DumpOf(OneTrack("F0 03 01 02 03  05 90 3C 40  00 FF 2F 00"));
  EXPECT_TRUE(dump.summary.playable);
  EXPECT_EQ(dump.summary.warnings, 0) << dump.text;
  EXPECT_TRUE(Contains(dump.text, "system exclusive before the first delta-time, 3 bytes skipped"))
      << dump.text;
  EXPECT_TRUE(Contains(dump.text, "90 3C 40  Note On")) << dump.text;
  EXPECT_EQ(dump.summary.song_ticks, 5);
}

TEST(MidiDump, SetTempoAlwaysTakesFourBytes) {
  const Dump plain = DumpOf(OneTrack("00 FF 51 03 07 A1 20  00 FF 2F 00"));
  EXPECT_EQ(plain.summary.warnings, 0) << plain.text;
  EXPECT_TRUE(Contains(plain.text, "Set Tempo, 500000 microseconds")) << plain.text;

  // A length byte of 7 would make a MIDI player skip 7 bytes; the game skips 4 and finds
  // the End of Track right after.
  const Dump odd = DumpOf(OneTrack("00 FF 51 07 07 A1 20  00 FF 2F 00"));
  EXPECT_TRUE(odd.summary.playable);
  EXPECT_EQ(odd.summary.warnings, 1) << odd.text;
  EXPECT_TRUE(Contains(odd.text, "the game skips four bytes all the same")) << odd.text;
  EXPECT_EQ(odd.summary.track_ends, std::vector<std::int64_t>{1});
}

TEST(MidiDump, EndOfFileEndsATrackWithoutEndOfTrack) {
  const Dump dump = DumpOf(OneTrack("00 90 3C 40  10 90 3C 00"));
  EXPECT_TRUE(dump.summary.playable);
  EXPECT_EQ(dump.summary.warnings, 1) << dump.text;
  EXPECT_TRUE(Contains(dump.text, "without End of Track")) << dump.text;
  EXPECT_EQ(dump.summary.song_ticks, 17);
}

TEST(MidiDump, NegativeDivisionIsNotHandled) {
  const Dump dump = DumpOf([] {
    Bytes file = Header({.division = 0xE728});
    Append(file, Chunk(Hex("00 FF 2F 00")));
    return file;
  }());
  EXPECT_FALSE(dump.summary.playable);
  EXPECT_TRUE(Contains(dump.text, "\"Neg not handled\"")) << dump.text;
}

TEST(MidiDump, TracksPastTheTableAreIgnored) {
  Bytes file = Header({.tracks = 66});
  for (int k = 0; k < 66; ++k) Append(file, Chunk(Hex("00 FF 2F 00")));
  const Dump dump = DumpOf(file);
  EXPECT_TRUE(dump.summary.playable);
  EXPECT_EQ(dump.summary.tracks_played, 65);
  EXPECT_EQ(dump.summary.warnings, 1) << dump.text;
  EXPECT_TRUE(Contains(dump.text, "66 tracks: the game plays the first 65")) << dump.text;
  EXPECT_TRUE(Contains(dump.text, "Track 64,"));
  EXPECT_FALSE(Contains(dump.text, "Track 65,"));
}

// Bytes a MIDI player reads otherwise than the game: each warned about, each read the
// game's way (seen in where the track ends).
TEST(MidiDump, WarnsWhereTheGameReadsOtherwise) {
  struct Case {
    const char* track;
    const char* warning;
    std::int64_t end_tick;
  };
  const Case cases[] = {
      // 3C is sent as nothing and read again as the delta-time 60; so is the 00 after it.
      {"00 3C 00 FF 2F 00", "comes before any status", 61},
      {"00 F7 2F 00", "status F7 at offset 23 is read as a meta event of type 2F", 1},
      {"00 FF 90  00 FF 2F 00", "meta type 90 at offset 23: the game reads no length", 1},
      {"00 9F 3C 40  00 FF 2F 00", "uses channel 16", 1},
      {"00 90 3C C0  00 FF 2F 00", "bit 7 set", 1},
  };
  for (const Case& c : cases) {
    const Dump dump = DumpOf(OneTrack(c.track));
    EXPECT_TRUE(dump.summary.playable) << c.track;
    EXPECT_GE(dump.summary.warnings, 1) << c.track;
    EXPECT_TRUE(Contains(dump.text, c.warning)) << c.track << "\n" << dump.text;
    EXPECT_EQ(dump.summary.song_ticks, c.end_tick) << c.track << "\n" << dump.text;
  }
}

TEST(MidiDump, ANegativeBlockLengthStepsBackAndEndsTheTrackOnlyAtItsF0) {
  struct Case {
    const char* track;
    std::int64_t end_tick;  // 0: before its first event
    const char* warning;
  };
  const char* kEnds = "sends the track back before its F0; the game ends the track there";
  const char* kReadsOn = "reads them as a delta-time and plays on";
  const Case cases[] = {
      {"00 F0 8F FF FF FF 79  00 FF 2F 00", 1, kEnds},  // -7: back to the track's first byte
      {"F0 8F FF FF FF 79  00 FF 2F 00", 0, kEnds},     // before the first delta-time
      // -6 lands on the F0: F0 and the length make a delta-time of -6 (the next tick);
      // -5 lands on the length's first byte, a delta-time of -5. Then the End of Track.
      {"00 F0 8F FF FF FF 7A  FF 2F 00", 2, kReadsOn},
      {"00 F0 8F FF FF FF 7B  FF 2F 00", 2, kReadsOn},
      // -1 lands on the length's last byte, a delta-time of 127.
      {"00 F0 8F FF FF FF 7F  FF 2F 00", 128, kReadsOn},
      {"F0 8F FF FF FF 7F  FF 2F 00", 127, kReadsOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    const Dump dump = DumpOf(OneTrack(c.track));
    EXPECT_TRUE(dump.summary.playable);
    EXPECT_EQ(dump.summary.warnings, 1) << dump.text;
    EXPECT_TRUE(Contains(dump.text, c.warning)) << dump.text;
    EXPECT_EQ(dump.summary.track_ends, std::vector<std::int64_t>{c.end_tick}) << dump.text;
  }
}

TEST(MidiDump, ExitStatusSaysWhetherTheGameCanPlayTheFile) {
  struct Case {
    const char* name;
    Bytes file;
    int exit_status;
    const char* says;
  };
  Bytes long_header = Header({.length = 8});
  Append(long_header, Chunk(Hex("00 FF 2F 00")));
  Bytes missing_chunk = Header({.tracks = 2});
  Append(missing_chunk, Chunk(Hex("00 FF 2F 00")));
  Bytes count_256 = Header({.tracks = 256});
  Append(count_256, Chunk(Hex("00 FF 2F 00")));
  const Case cases[] = {
      {"plain.mid", OneTrack("00 FF 2F 00"), 0, "The game can play this file.\n"},
      {"empty.mid", {}, 1, "\"Not a .MID file!\""},
      {"riff.mid", Hex("52 49 46 46 00 00 00 06 00 01 00 01 00 60"), 1, "\"Not a .MID file!\""},
      {"long_header.mid", long_header, 1, "track 0: no \"MTrk\" at offset 14"},
      {"missing_chunk.mid", missing_chunk, 1, "track 1: no \"MTrk\" at offset 26 (outside"},
      {"count_256.mid", count_256, 0, "no tracks: the game plays nothing"},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    folder.Write(c.name, std::string(c.file.begin(), c.file.end()));
    std::ostringstream out, err;
    const int status = tools::MidiDumpMain({(folder.path() / c.name).string()}, out, err);
    EXPECT_EQ(status, c.exit_status) << c.name << "\n" << out.str();
    EXPECT_TRUE(Contains(out.str(), c.says)) << c.name << "\n" << out.str();
    EXPECT_EQ(err.str().empty(), c.exit_status == 0) << c.name << "\n" << err.str();
  }
}

TEST(MidiDump, UsageAndUnreadableFiles) {
  std::ostringstream out, err;
  EXPECT_EQ(tools::MidiDumpMain({}, out, err), 2);
  EXPECT_TRUE(Contains(err.str(), "usage: dravick2-tools midi dump FILE"));
  testing_support::TempFolder folder;
  EXPECT_EQ(tools::MidiDumpMain({(folder.path() / "none.mid").string()}, out, err), 1);
  EXPECT_TRUE(Contains(err.str(), "cannot open"));
}

TEST(MidiDump, TheShippedSongDumpsCleanly) {
  const std::string path = std::string(D2_SOURCE_DIR) + "/content/music/windmill.mid";
  std::ostringstream out, err;
  ASSERT_EQ(tools::MidiDumpMain({path}, out, err), 0) << out.str() << err.str();

  std::ifstream in(path, std::ios::binary);
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Dump dump = DumpOf(file);
  EXPECT_EQ(dump.summary.warnings, 0) << dump.text;
  EXPECT_GE(dump.summary.tracks_played, 5);
  EXPECT_GT(dump.summary.running_status_events, 0);
  EXPECT_GE(dump.summary.song_seconds, 60.0);
  // Every track ends in the same tick, and the song starts again on a bar line of 4/4, so
  // the loop keeps the beat: its first bar comes a sixteenth after its last sixteenth, not a
  // retrace later. (The first events, at delta-time 0, run in tick 1, and every later one a
  // tick past its place in the file; so the file ends its tracks a tick before the bar.)
  const auto& ends = dump.summary.track_ends;
  EXPECT_TRUE(std::all_of(ends.begin(), ends.end(), [&](std::int64_t end) {
    return end == dump.summary.song_ticks;
  })) << dump.text;
  const std::int64_t division = (file.at(12) << 8) | file.at(13);
  EXPECT_EQ(dump.summary.song_ticks % (4 * division), 0) << dump.summary.song_ticks;
  // GM System On stands alone, after a delta-time of 0, at the start of the first track.
  EXPECT_EQ(Bytes(file.begin() + 22, file.begin() + 30), Hex("00 F0 05 7E 7F 09 01 F7"));
}

}  // namespace

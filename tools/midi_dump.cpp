// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/midi_dump.hpp"

#include <array>
#include <cstdio>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <string_view>

#include "host/common/input_file.hpp"
#include "machine/clock.hpp"
#include "machine/host.hpp"

namespace tools {
namespace {

// The game's track table.
constexpr int kTrackTableSize = 65;
constexpr int kTicksPerRetrace = 32;
// The first track chunk is looked for here, whatever the header's length says.
constexpr std::int64_t kFirstChunk = 14;
// A song file larger than this is surely not one; the game's positions are 32-bit anyway.
constexpr std::size_t kLargestFile = std::size_t{256} << 20;
constexpr std::uint8_t kGameOverChannel = 15;  // channel 16: the game-over sound

std::string Hex(std::uint32_t value, int digits = 2) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%0*X", digits, value);
  return text.data();
}

std::string Seconds(std::int64_t tick) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.3f s",
                static_cast<double>(tick) / GameTicksPerSecond());
  return text.data();
}

// The song file, read the way the game reads it: bytes outside the file read as 0.
class SongBytes {
 public:
  explicit SongBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
  bool Inside(std::int64_t offset) const { return offset >= 0 && offset < Size(); }
  std::uint8_t At(std::int64_t offset) const {
    return Inside(offset) ? bytes_[static_cast<std::size_t>(offset)] : std::uint8_t{0};
  }
  bool Holds(std::int64_t offset, std::string_view tag) const {
    for (std::size_t i = 0; i < tag.size(); ++i) {
      if (At(offset + static_cast<std::int64_t>(i)) != static_cast<std::uint8_t>(tag[i])) {
        return false;
      }
    }
    return true;
  }
  std::uint32_t BigEndian32(std::int64_t offset) const {
    std::uint32_t value = 0;
    for (std::int64_t i = 0; i < 4; ++i) value = (value << 8) | At(offset + i);
    return value;
  }
  std::string Quoted(std::int64_t offset, std::int64_t count) const {
    std::string text = "\"";
    for (std::int64_t i = 0; i < count; ++i) {
      const std::uint8_t b = At(offset + i);
      if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
        text += static_cast<char>(b);
      } else {
        text += "\\x" + Hex(b);
      }
    }
    return text + "\"";
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// The game's 32-bit signed numbers are kept as their bit patterns, so that sums wrap
// as two's complement without undefined behaviour.
std::int32_t AsSigned(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

// One entry of the track table as the dump follows it.
struct Cursor {
  std::uint32_t position = 0;
  std::uint8_t last_status = 0;
  bool active = true;
};

std::uint8_t ReadTrackByte(const SongBytes& song, Cursor& cursor) {
  const std::uint8_t b = song.At(AsSigned(cursor.position));
  cursor.position += 1u;
  return b;
}

// Any number of bytes is taken; the value wraps at 32 bits. The loop ends because bytes
// outside the file read as 0.
std::int32_t ReadVariableLength(const SongBytes& song, Cursor& cursor) {
  std::uint8_t b = ReadTrackByte(song, cursor);
  std::uint32_t value = b & 0x7Fu;
  while ((b & 0x80u) != 0) {
    b = ReadTrackByte(song, cursor);
    value = value * 128u + (b & 0x7Fu);
  }
  return AsSigned(value);
}

// Ticks from one event of a track to its next, as the song tick counts a delta-time d:
// 0 runs in the same tick; a negative one in the next tick, except the most negative,
// whose countdown wraps to the most positive first.
std::int64_t TicksAfter(std::int32_t delta) {
  if (delta == std::numeric_limits<std::int32_t>::min())
    return std::int64_t{1} << 31;
  if (delta < 0)
    return 1;
  return delta;
}

const char* ChannelEventName(std::uint8_t status) {
  switch (status >> 4) {
    case 0x8:
      return "Note Off";
    case 0x9:
      return "Note On";
    case 0xA:
      return "Key Pressure";
    case 0xB:
      return "Control Change";
    case 0xC:
      return "Program Change";
    case 0xD:
      return "Channel Pressure";
    default:
      return "Pitch Bend";
  }
}

const char* MetaName(std::uint8_t type) {
  switch (type) {
    case 0x00:
      return "Sequence Number";
    case 0x01:
      return "Text";
    case 0x02:
      return "Copyright";
    case 0x03:
      return "Track Name";
    case 0x04:
      return "Instrument Name";
    case 0x05:
      return "Lyric";
    case 0x06:
      return "Marker";
    case 0x07:
      return "Cue Point";
    case 0x20:
      return "Channel Prefix";
    case 0x21:
      return "Port";
    case 0x54:
      return "SMPTE Offset";
    case 0x58:
      return "Time Signature";
    case 0x59:
      return "Key Signature";
    case 0x7F:
      return "Sequencer Specific";
    default:
      return "meta event";
  }
}

bool IsText(std::uint8_t type) {
  return type >= 0x01 && type <= 0x07;
}

// Reads one track as the game does and lists its events.
class TrackDump {
 public:
  TrackDump(const SongBytes& song, std::ostream& out, SongDumpSummary& summary, int track)
      : song_(song), out_(out), summary_(summary), track_(track) {}

  struct Result {
    std::int64_t end_tick = 0;  // 0: ended before its first event
  };

  // The track's data starts at `data` (its chunk + 8).
  Result Run(std::uint32_t data) {
    cursor_.position = data;
    out_ << "Track " << track_ << ", data from offset " << AsSigned(data) << ":\n";
    out_ << "        tick        time    offset  event\n";
    StartTrack();
    if (!cursor_.active) {
      out_ << "  ends before its first event\n";
      return Result{0};
    }
    // Every pass ends a byte at least past the offset at which it began (a block's length
    // may step back to its own F0, but the delta-time then read takes the F0), so the
    // track ends, at the latest where the file does.
    for (;;) {
      const std::int64_t at = AsSigned(cursor_.position);
      if (!song_.Inside(at)) {
        Warn(
            "the track runs into the end of the file without End of Track; the game ends "
            "the track there");
        break;
      }
      PlayEvent();
      if (!cursor_.active)
        break;
      tick_ += TicksAfter(ReadVariableLength(song_, cursor_));
    }
    out_ << "  ends in tick " << tick_ << " (" << Seconds(tick_) << ")\n";
    return Result{tick_};
  }

  // Set Tempo values met, in microseconds a quarter note.
  const std::vector<std::uint32_t>& Tempos() const { return tempos_; }

 private:
  void Line(std::int64_t offset, const std::string& bytes, const std::string& what) {
    std::array<char, 64> head{};
    std::snprintf(head.data(), head.size(), "%12lld %11s %9lld  ", static_cast<long long>(tick_),
                  Seconds(tick_).c_str(), static_cast<long long>(offset));
    out_ << head.data() << bytes << (bytes.empty() ? "" : "  ") << what << '\n';
  }
  void Warn(const std::string& what) {
    ++summary_.warnings;
    out_ << "  warning: track " << track_ << ": " << what << '\n';
  }

  // Before the first delta-time: a system-exclusive block may stand there without a
  // delta-time of its own. Then the first delta-time; after a rewind the first event runs
  // at the first tick at the earliest.
  void StartTrack() {
    const std::int64_t at = AsSigned(cursor_.position);
    if (ReadTrackByte(song_, cursor_) == 0xF0) {
      const std::int32_t length = ReadVariableLength(song_, cursor_);
      Line(at, "F0",
           "system exclusive before the first delta-time, " + std::to_string(length) +
               " bytes skipped");
      SkipBlock(at, length);
    } else {
      cursor_.position -= 1u;
    }
    const std::int32_t delta = ReadVariableLength(song_, cursor_);
    tick_ = delta == 0 ? 1 : TicksAfter(delta);
  }

  // Skips the block whose F0 stands at `block`. A length that wrapped negative steps
  // back: before the F0, the track would read its way to the same block again, for ever,
  // and the game ends the track instead; a shorter step lands on the F0 or in the
  // length's bytes, which are then read as a delta-time, and the track plays on.
  void SkipBlock(std::int64_t block, std::int32_t length) {
    if (length < 0) {
      if (AsSigned(cursor_.position) + std::int64_t{length} < block) {
        Warn("a system-exclusive length at offset " + std::to_string(block) +
             " sends the track back before its F0; the game ends the track there");
        cursor_.active = false;
        return;
      }
      Warn("a negative system-exclusive length at offset " + std::to_string(block) +
           "; the track steps back into the block's own F0 and length, reads them as a "
           "delta-time and plays on");
    }
    cursor_.position += static_cast<std::uint32_t>(length);
  }

  void PlayEvent() {
    const std::int64_t at = AsSigned(cursor_.position);
    std::uint8_t status = ReadTrackByte(song_, cursor_);
    ++summary_.events;
    if (status >= 0xF0) {
      SystemEvent(at, status);
      return;
    }
    bool running = false;
    if (status <= 0x7F) {
      if (cursor_.last_status == 0) {
        Line(at, Hex(status), "data byte with no status before it: nothing is sent");
        Warn("a data byte at offset " + std::to_string(at) +
             " comes before any status; the game sends nothing and reads it again as a "
             "delta-time (after the song loops, it takes the track's last status instead)");
        cursor_.position -= 1u;
        return;
      }
      running = true;
      ++summary_.running_status_events;
      status = cursor_.last_status;
      cursor_.position -= 1u;
    }
    cursor_.last_status = status;
    ChannelEvent(at, status, running);
  }

  void ChannelEvent(std::int64_t at, std::uint8_t status, bool running) {
    const int kind = status >> 4;
    const bool two_data_bytes = kind != 0xC && kind != 0xD;
    const std::uint8_t d1 = ReadTrackByte(song_, cursor_);
    const std::uint8_t d2 = two_data_bytes ? ReadTrackByte(song_, cursor_) : std::uint8_t{0};
    const int channel = (status & 0x0F) + 1;
    std::ostringstream what;
    what << ChannelEventName(status) << ", channel " << channel << ": ";
    switch (kind) {
      case 0x8:
      case 0x9:
        what << "key " << int{d1} << ", velocity " << int{d2};
        if (kind == 0x9 && d2 == 0)
          what << " (note off)";
        break;
      case 0xA:
        what << "key " << int{d1} << ", pressure " << int{d2};
        break;
      case 0xB:
        what << "controller " << int{d1} << ", value " << int{d2};
        break;
      case 0xC:
        what << "program " << int{d1};
        break;
      case 0xD:
        what << "pressure " << int{d1};
        break;
      default:
        what << "bend " << (((d2 & 0x7F) << 7) | (d1 & 0x7F)) - 8192;
        break;
    }
    if (running)
      what << " (running status)";
    std::string bytes = Hex(status) + " " + Hex(d1);
    if (two_data_bytes)
      bytes += " " + Hex(d2);
    Line(at, bytes, what.str());
    if (d1 > 0x7F || (two_data_bytes && d2 > 0x7F)) {
      Warn("a data byte with bit 7 set at offset " + std::to_string(at) +
           "; the game sends it as it is");
    }
    if ((status & 0x0F) == kGameOverChannel && !warned_channel_16_) {
      warned_channel_16_ = true;
      Warn("uses channel 16, where the game plays its game-over sound");
    }
  }

  void SystemEvent(std::int64_t at, std::uint8_t status) {
    if (status == 0xF0) {
      const std::int32_t length = ReadVariableLength(song_, cursor_);
      Line(at, "F0", "system exclusive, " + std::to_string(length) + " bytes skipped");
      SkipBlock(at, length);
      return;
    }
    const std::uint8_t type = ReadTrackByte(song_, cursor_);
    const std::string head = Hex(status) + " " + Hex(type);
    if (status != 0xFF) {
      Warn("status " + Hex(status) + " at offset " + std::to_string(at) +
           " is read as a meta event of type " + Hex(type));
    }
    if (type == 0x2F) {
      Line(at, head, "End of Track");
      cursor_.active = false;
      return;
    }
    if (type == 0x51) {
      const std::int64_t length_at = AsSigned(cursor_.position);
      const std::uint8_t length = ReadTrackByte(song_, cursor_);
      const std::int64_t value_at = AsSigned(cursor_.position);
      const std::uint32_t tempo = static_cast<std::uint32_t>(song_.At(value_at)) << 16 |
                                  static_cast<std::uint32_t>(song_.At(value_at + 1)) << 8 |
                                  song_.At(value_at + 2);
      cursor_.position += 3u;
      tempos_.push_back(tempo);
      Line(at, head,
           "Set Tempo, " + std::to_string(tempo) +
               " microseconds a quarter note (the game does not use it)");
      if (length != 3) {
        Warn("Set Tempo at offset " + std::to_string(at) + " has the length byte " +
             std::to_string(length) + " (at offset " + std::to_string(length_at) +
             "); the game skips four bytes all the same");
      }
      return;
    }
    if (type >= 0x80) {
      Line(at, head, "meta type " + Hex(type) + ": nothing more is read");
      Warn("meta type " + Hex(type) + " at offset " + std::to_string(at) +
           ": the game reads no length after it");
      return;
    }
    const std::int64_t length_at = AsSigned(cursor_.position);
    const std::uint8_t length = ReadTrackByte(song_, cursor_);
    std::string what = std::string(MetaName(type)) + ", " + std::to_string(length) +
                       (length == 1 ? " byte" : " bytes");
    if (IsText(type))
      what += " " + song_.Quoted(length_at + 1, length);
    Line(at, head, what);
    if (length > 0x7F) {
      Warn("the meta event at offset " + std::to_string(at) + " has the length byte " +
           std::to_string(length) +
           "; the game skips that many bytes, MIDI players read a longer length");
    }
    cursor_.position += length;
  }

  const SongBytes& song_;
  std::ostream& out_;
  SongDumpSummary& summary_;
  const int track_;
  Cursor cursor_;
  std::int64_t tick_ = 0;
  bool warned_channel_16_ = false;
  std::vector<std::uint32_t> tempos_;
};

// The header as the game checks it. Returns false when the game ends on it.
bool DumpHeader(const SongBytes& song, std::ostream& out, SongDumpSummary& summary,
                int& track_count) {
  if (!song.Holds(0, "MThd")) {
    out << "error: the file does not begin with \"MThd\": the game prints \"Not a .MID "
           "file!\" and ends\n";
    return false;
  }
  const std::uint32_t length = song.BigEndian32(4);
  const unsigned format = static_cast<unsigned>(song.At(8) << 8 | song.At(9));
  const unsigned count_field = static_cast<unsigned>(song.At(10) << 8 | song.At(11));
  const unsigned division = static_cast<unsigned>(song.At(12) << 8 | song.At(13));
  track_count = song.At(11);
  out << "Header: \"MThd\", length " << length << ", format " << format << ", " << count_field
      << " tracks, division " << division << " (0x" << Hex(division, 4) << ")\n";
  if (song.At(12) > 127) {
    out << "error: the division has its high bit set (time-code form): the game prints "
           "\"Neg not handled\" and ends\n";
    return false;
  }
  auto warn = [&](const std::string& what) {
    ++summary.warnings;
    out << "  warning: " << what << '\n';
  };
  if (length != 6) {
    warn("header length " + std::to_string(length) +
         ": the game takes the header as 14 bytes and looks for the first track at offset 14");
  }
  if (song.At(10) != 0) {
    warn("the game reads only the low byte of the track count: " + std::to_string(track_count) +
         " tracks");
  }
  if (format > 2)
    warn("format " + std::to_string(format) + " is not a MIDI file format");
  if (track_count == 0)
    warn("no tracks: the game plays nothing");
  if (track_count > kTrackTableSize) {
    warn(std::to_string(track_count) + " tracks: the game plays the first " +
         std::to_string(kTrackTableSize) + " and ignores the rest");
    track_count = kTrackTableSize;
  }
  return true;
}

// The chain of chunks, checked as a rewind checks it before any track plays.
bool DumpChunks(const SongBytes& song, std::ostream& out, int track_count,
                std::vector<std::uint32_t>& data_offsets) {
  std::uint32_t chunk = static_cast<std::uint32_t>(kFirstChunk);
  for (int k = 0; k < track_count; ++k) {
    const std::int64_t at = AsSigned(chunk);
    if (!song.Holds(at, "MTrk")) {
      out << "error: track " << k << ": no \"MTrk\" at offset " << at;
      if (song.Inside(at)) {
        out << " (it holds " << song.Quoted(at, 4) << ")";
      } else {
        out << " (outside the file)";
      }
      out << ": the game ends without a message\n";
      return false;
    }
    const std::uint32_t length = song.BigEndian32(at + 4);
    out << "  track " << k << ": \"MTrk\" at offset " << at << ", length " << length << '\n';
    data_offsets.push_back(chunk + 8u);
    chunk += 8u + length;
  }
  return true;
}

void DumpSpeed(std::ostream& out, unsigned division, const std::vector<std::uint32_t>& tempos) {
  std::array<char, 160> text{};
  std::snprintf(text.data(), text.size(),
                "The game plays %d ticks a retrace at %.3f Hz: %.2f ticks a second.\n",
                kTicksPerRetrace, GameTicksPerSecond() / kTicksPerRetrace, GameTicksPerSecond());
  out << text.data();
  if (division == 0)
    return;
  const std::uint32_t tempo = tempos.empty() ? 500000u : tempos.front();
  const double player_rate = division * 1e6 / tempo;
  std::snprintf(text.data(), text.size(),
                "MIDI players: division %u and tempo %u%s play %.2f ticks a second.\n", division,
                tempo, tempos.empty() ? " (none given)" : "", player_rate);
  out << text.data();
  if (tempos.size() > 1) {
    out << "The file changes tempo " << tempos.size() - 1 << " times; the game keeps one speed.\n";
  }
}

}  // namespace

double GameTicksPerSecond() {
  return kTicksPerRetrace * static_cast<double>(machine::kDotClockHz) /
         static_cast<double>(machine::kTiming70Hz.frame_period);
}

SongDumpSummary DumpSong(std::span<const std::uint8_t> file, std::ostream& out) {
  SongDumpSummary summary;
  const SongBytes song(file);
  int track_count = 0;
  if (!DumpHeader(song, out, summary, track_count))
    return summary;
  std::vector<std::uint32_t> data_offsets;
  out << "Track chunks, each looked for right after the one before:\n";
  if (!DumpChunks(song, out, track_count, data_offsets))
    return summary;

  summary.playable = true;
  summary.tracks_played = track_count;
  // With no track left, the song starts again in the same tick; in tick 1 at the earliest.
  summary.song_ticks = 1;
  std::vector<std::uint32_t> tempos;
  for (int k = 0; k < track_count; ++k) {
    TrackDump track(song, out, summary, k);
    const TrackDump::Result result = track.Run(data_offsets[static_cast<std::size_t>(k)]);
    tempos.insert(tempos.end(), track.Tempos().begin(), track.Tempos().end());
    summary.track_ends.push_back(result.end_tick);
    if (result.end_tick > summary.song_ticks)
      summary.song_ticks = result.end_tick;
  }
  summary.song_seconds = static_cast<double>(summary.song_ticks) / GameTicksPerSecond();
  out << "The song starts again in tick " << summary.song_ticks << " ("
      << Seconds(summary.song_ticks) << "), when no track is left playing.\n";
  DumpSpeed(out, static_cast<unsigned>(song.At(12) << 8 | song.At(13)), tempos);
  return summary;
}

int MidiDumpMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: dravick2-tools midi dump FILE\n";
    return 2;
  }
  const std::string& name = args[0];
  const host::InputFile file = host::ReadInputFile(name, kLargestFile);
  if (file.status == host::InputFile::Status::kMissing) {
    err << "midi dump: cannot open " << name << '\n';
    return 1;
  }
  if (file.status == host::InputFile::Status::kRefused) {
    err << "midi dump: " << name << ' ' << file.reason
        << (file.reason.starts_with("is larger") ? "; no song is that large\n" : "\n");
    return 1;
  }
  const std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.end());
  out << name << ": " << bytes.size() << " bytes\n";
  const SongDumpSummary summary = DumpSong(bytes, out);
  if (!summary.playable) {
    out << "The game cannot play this file.\n";
    err << "midi dump: " << name << ": the game cannot play this file\n";
    return 1;
  }
  out << "The game can play this file";
  if (summary.warnings > 0)
    out << " (" << summary.warnings << " warnings)";
  out << ".\n";
  return 0;
}

}  // namespace tools

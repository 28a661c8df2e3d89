// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/smf_capture_sink.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "machine/diagnostic.hpp"

namespace host::midi {
namespace {

// Records MIDI messages as a one-track Standard MIDI File while they arrive. The constructor
// writes the header with a zero track length and the tempo; Send then turns each message into an
// event through Event, Put and PutNumber, which count the track's bytes as they write. Close ends
// the track, goes back to fill in the length from that count and finishes the output file. A write
// failure clears open_, after which nothing more is written and Close reports false.
constexpr std::streamoff kTrackLengthAt = 18;  // after "MThd", its 6 bytes and "MTrk"
// The largest delta a variable-length quantity can hold.
constexpr std::uint64_t kMaxDelta = 0x0FFF'FFFF;
constexpr std::uint8_t kNonCommercialMaker = 0x7D;

std::array<std::uint8_t, 4> BigEndian(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

}  // namespace

// Adding half a divisor before the integer division rounds to the nearest tick; the assertion
// keeps dots per millisecond a whole number, so ticks do not drift.
std::uint64_t SmfCaptureSink::TickAt(machine::MachineTime time) {
  constexpr std::uint64_t kDotsPerMs = machine::kDotClockHz / 1000;
  static_assert(machine::kDotClockHz % 1000 == 0);
  return (time + kDotsPerMs / 2) / kDotsPerMs;
}

std::unique_ptr<SmfCaptureSink> SmfCaptureSink::Open(const std::filesystem::path& path,
                                                     std::ostream& diagnostics) {
  std::string reason;
  std::unique_ptr<OutputFile> output = OutputFile::Open(path, reason);
  if (!output) {
    machine::WriteDiagnostic(diagnostics,
                             "cannot create the MIDI capture " + path.string() + ": it " + reason);
    return nullptr;
  }
  return std::unique_ptr<SmfCaptureSink>(new SmfCaptureSink(path, std::move(output), diagnostics));
}

// file_ is bound to the stream of output_, so output_ must stay declared before file_ in the
// class.
SmfCaptureSink::SmfCaptureSink(std::filesystem::path path, std::unique_ptr<OutputFile> output,
                               std::ostream& diagnostics)
    : path_(std::move(path)),
      output_(std::move(output)),
      file_(output_->Stream()),
      diagnostics_(diagnostics) {
  const auto division = kTicksPerQuarter;
  const std::vector<std::uint8_t> header = {'M',
                                            'T',
                                            'h',
                                            'd',
                                            0,
                                            0,
                                            0,
                                            6,
                                            0,
                                            0,  // format 0
                                            0,
                                            1,  // one track
                                            static_cast<std::uint8_t>(division >> 8),
                                            static_cast<std::uint8_t>(division & 0xFF),
                                            'M',
                                            'T',
                                            'r',
                                            'k',
                                            0,
                                            0,
                                            0,
                                            0};  // the length is filled in at the end
  // Written directly rather than through Put, because the track length must not count these 22
  // bytes.
  file_.write(reinterpret_cast<const char*>(header.data()),
              static_cast<std::streamsize>(header.size()));
  const auto tempo = BigEndian(kMicrosecondsPerQuarter);
  // The tempo event holds three bytes, so the top one is dropped: 1,000,000 is 00 0F 42 40 and 0F
  // 42 40 is written.
  const std::array<std::uint8_t, 6> set_tempo = {0xFF, 0x51, 0x03, tempo[1], tempo[2], tempo[3]};
  Event(0, set_tempo);
  CheckWritten();
}

SmfCaptureSink::~SmfCaptureSink() {
  Close();
}

void SmfCaptureSink::Put(std::span<const std::uint8_t> bytes) {
  file_.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  track_bytes_ += bytes.size();
}

// Collects 7-bit groups from the lowest up, then writes them in reverse, with the high bit set on
// all but the last: 200 gives 48 and 81, written as 81 48. The mask to 28 bits keeps the result
// within the four bytes of `out`.
void SmfCaptureSink::PutNumber(std::uint32_t value) {
  std::array<std::uint8_t, 4> out{};
  std::size_t n = 0;
  std::uint32_t rest = value & kMaxDelta;
  out[n++] = static_cast<std::uint8_t>(rest & 0x7F);
  while ((rest >>= 7) != 0) out[n++] = static_cast<std::uint8_t>(0x80 | (rest & 0x7F));
  for (std::size_t i = n; i-- > 0;) Put(std::span(&out[i], 1));
}

// `tick` must not be below last_tick_, or the unsigned difference wraps to a huge delta.
void SmfCaptureSink::Event(std::uint64_t tick, std::span<const std::uint8_t> bytes) {
  std::uint64_t delta = tick - last_tick_;
  // A wait longer than one delta can say (three days) is bridged by empty text events.
  while (delta > kMaxDelta) {
    PutNumber(static_cast<std::uint32_t>(kMaxDelta));
    Put(std::array<std::uint8_t, 3>{0xFF, 0x01, 0x00});
    delta -= kMaxDelta;
  }
  PutNumber(static_cast<std::uint32_t>(delta));
  Put(bytes);
  last_tick_ = tick;
}

void SmfCaptureSink::Send(const machine::MidiMessage& message) {
  // A message longer than a length field can say is left out.
  if (!open_ || message.bytes.empty() || message.bytes.size() >= kMaxDelta)
    return;
  // The track's length field is 32 bits; a capture that would outgrow it stops.
  if (track_bytes_ + message.bytes.size() + 16 > std::numeric_limits<std::uint32_t>::max()) {
    // The 16 spare bytes cover a delta without bridging (4), FF 7F (2), a length (4) and the maker
    // (1), plus 4 for the end of the track.
    machine::WriteDiagnostic(diagnostics_,
                             "the MIDI capture " + path_.string() + " is full; it ends here");
    Close();
    return;
  }
  // A message stamped earlier than the last event is moved up to it: 498 after 500 is written at
  // 500, with delta 0.
  const std::uint64_t tick = std::max(TickAt(message.time), last_tick_);
  const std::span<const std::uint8_t> bytes = message.bytes;
  const std::uint8_t status = bytes[0];
  if (status < 0xF0) {
    Event(tick, bytes);
  } else if (status == 0xF0) {
    // F0, the length of what follows, then the message's bytes after F0 up to F7.
    const bool closed = bytes.back() == 0xF7 && bytes.size() > 1;
    // F0 41 10 F7 and the cut-off F0 41 10 both give a length of 3, since the F7 added below is
    // counted too.
    const std::size_t body = bytes.size() - 1 + (closed ? 0 : 1);
    Event(tick, bytes.first(1));
    PutNumber(static_cast<std::uint32_t>(body));
    Put(bytes.subspan(1));
    if (!closed)
      Put(std::array<std::uint8_t, 1>{0xF7});
  } else {
    // A sequencer-specific meta event under the non-commercial maker's number 7D:
    // players step over it, where an F7 escape of the same bytes is refused by some.
    Event(tick, std::array<std::uint8_t, 2>{0xFF, 0x7F});
    // One more for the maker byte: a lone F8 becomes FF 7F 02 7D F8 after its delta.
    PutNumber(static_cast<std::uint32_t>(bytes.size() + 1));
    Put(std::array<std::uint8_t, 1>{kNonCommercialMaker});
    Put(bytes);
  }
  CheckWritten();
}

void SmfCaptureSink::CheckWritten() {
  if (file_)
    return;
  machine::WriteDiagnostic(diagnostics_, "cannot write the MIDI capture " + path_.string());
  // With open_ cleared, Close returns early and never calls Finish on the incomplete file.
  open_ = false;
  failed_ = true;
}

bool SmfCaptureSink::Close() {
  if (!open_)
    return !failed_;
  open_ = false;
  // The end-of-track event belongs to the track's length, so it must be written before
  // track_bytes_ is read.
  Event(last_tick_, std::array<std::uint8_t, 3>{0xFF, 0x2F, 0x00});
  const auto length = BigEndian(static_cast<std::uint32_t>(track_bytes_));
  file_.seekp(kTrackLengthAt);
  file_.write(reinterpret_cast<const char*>(length.data()),
              static_cast<std::streamsize>(length.size()));
  file_.flush();
  if (!file_ || !output_->Finish()) {
    machine::WriteDiagnostic(diagnostics_, "cannot write the MIDI capture " + path_.string());
    failed_ = true;
  }
  return !failed_;
}

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/midi/smf_capture_sink.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using host::midi::SmfCaptureSink;
using Bytes = std::vector<std::uint8_t>;

// One millisecond in machine time. The tests multiply before they divide, as in 2 * kMs / 5, so
// that integer division loses less than one clock tick.
constexpr machine::MachineTime kMs = machine::kDotClockHz / 1000;

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// One event of the track as read back: its delta and its bytes (status included; for
// F0 and F7 events the length is left out).
struct Event {
  // Ticks since the event before, not since the start of the track.
  std::uint32_t delta;
  Bytes bytes;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  out << "{" << e.delta << ":";
  // int{b} prints the byte as a number rather than a character, and the return to std::dec keeps
  // the next delta decimal.
  for (auto b : e.bytes) out << " " << std::hex << int{b} << std::dec;
  return out << "}";
}

// A strict reader of what the capture writes: one MThd, one MTrk, no running status.
struct ParsedSmf {
  // The layout is fixed: 14 bytes of MThd chunk, 8 bytes of MTrk tag and length, then events from
  // byte 22 to the end of the file. Reads through at() throw when the file is too short, which
  // fails the test.
  explicit ParsedSmf(const Bytes& file) {
    // Reads n bytes with the highest first: 03 E8 gives 3 * 256 + 232 = 1000.
    const auto be = [&](std::size_t at, int n) {
      std::uint32_t v = 0;
      for (int i = 0; i < n; ++i) v = v << 8 | file.at(at + static_cast<std::size_t>(i));
      return v;
    };
    header = std::string(file.begin(), file.begin() + 4);
    header_length = be(4, 4);
    format = be(8, 2);
    tracks = be(10, 2);
    division = be(12, 2);
    track_tag = std::string(file.begin() + 14, file.begin() + 18);
    track_length = be(18, 4);
    std::size_t at = 22;
    // Reads a variable-length number: seven bits a byte, highest group first, with the top bit set
    // on each byte but the last. It moves the shared position at, so calls must follow the order
    // of the file.
    const auto number = [&] {
      std::uint32_t v = 0;
      std::uint8_t b;
      do {
        b = file.at(at++);
        v = v << 7 | (b & 0x7Fu);
      } while (b & 0x80);
      return v;
    };
    while (at < file.size()) {
      Event e{number(), {}};
      const std::uint8_t status = file.at(at++);
      e.bytes.push_back(status);
      std::size_t n = 0;
      // A meta event has a type byte between its status and its length; the type is kept in bytes,
      // the length is not.
      if (status == 0xFF) {
        e.bytes.push_back(file.at(at++));
        n = number();
      } else if (status == 0xF0 || status == 0xF7) {
        n = number();
      } else {
        // The mask picks out statuses C0 to DF, program change and channel pressure, which carry
        // one data byte. The other channel messages carry two.
        n = (status & 0xE0) == 0xC0 ? 1 : 2;
      }
      for (std::size_t i = 0; i < n; ++i) e.bytes.push_back(file.at(at++));
      events.push_back(e);
    }
    // What really follows the MTrk header, to be held against the length the header states.
    track_bytes = file.size() - 22;
  }
  std::string header, track_tag;
  std::uint32_t header_length, format, tracks, division, track_length;
  std::size_t track_bytes;
  std::vector<Event> events;
};

TEST(SmfCapture, WritesAFormat0FileTimedInMilliseconds) {
  testing_support::TempFolder folder;
  const auto path = folder.path() / "capture.mid";
  std::ostringstream diagnostics;
  {
    auto sink = SmfCaptureSink::Open(path, diagnostics);
    ASSERT_TRUE(sink);
    // 0.4 ms and 0.8 ms round to ticks 0 and 1: each delta comes from the rounded
    // machine time, so the small steps do not add up to an error.
    sink->Send({2 * kMs / 5, {0xB0, 0x7B, 0x00}});
    // A lone F8 cannot stand in a file as a plain event, so it is expected inside a
    // sequencer-specific meta event, FF 7F, with 7D before it. It and the next message, at 1.2 ms,
    // both round to tick 1, hence that one's delta of 0.
    sink->Send({4 * kMs / 5, {0xF8}});
    sink->Send({6 * kMs / 5, {0xC0, 0x05}});
    sink->Send({1500 * kMs, {0x90, 0x3C, 0x40}});
    sink->Send({1500 * kMs, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    sink->Send({1501 * kMs, {0xF0, 0x43, 0x10}});  // cut off by the next status byte
    // Just past 2000.5 ms, so it rounds up to tick 2001, 500 after the message at 1501.
    sink->Send({2000 * kMs + kMs / 2 + 1, {0x80, 0x3C, 0x00}});
  }  // the destructor completes the file
  EXPECT_EQ(diagnostics.str(), "");

  const ParsedSmf smf(ReadAll(path));
  EXPECT_EQ(smf.header, "MThd");
  EXPECT_EQ(smf.header_length, 6u);
  EXPECT_EQ(smf.format, 0u);
  EXPECT_EQ(smf.tracks, 1u);
  // 1000 ticks a quarter, with the tempo event's 1,000,000 microseconds a quarter, make one tick
  // one millisecond.
  EXPECT_EQ(smf.division, 1000u);
  EXPECT_EQ(smf.track_tag, "MTrk");
  EXPECT_EQ(smf.track_length, smf.track_bytes);
  const std::vector<Event> expected = {
      {0, {0xFF, 0x51, 0x0F, 0x42, 0x40}},  // 1,000,000 microseconds per quarter
      {0, {0xB0, 0x7B, 0x00}},
      {1, {0xFF, 0x7F, 0x7D, 0xF8}},
      {0, {0xC0, 0x05}},
      {1499, {0x90, 0x3C, 0x40}},
      {0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
      {1, {0xF0, 0x43, 0x10, 0xF7}},
      {500, {0x80, 0x3C, 0x00}},
      {0, {0xFF, 0x2F}},
  };
  EXPECT_EQ(smf.events, expected);
}

TEST(SmfCapture, LongWaitsUseMultiByteDeltasAndCloseIsFinal) {
  testing_support::TempFolder folder;
  const auto path = folder.path() / "capture.mid";
  auto sink = SmfCaptureSink::Open(path);
  ASSERT_TRUE(sink);
  sink->Send({200'000 * kMs, {0x90, 0x40, 0x7F}});  // 200 s: a three-byte delta
  // The sink is still alive when the file is read below, so Close itself has to complete the track
  // and its length.
  sink->Close();
  sink->Send({300'000 * kMs, {0x80, 0x40, 0x00}});  // after Close: not written

  const Bytes file = ReadAll(path);
  const ParsedSmf smf(file);
  EXPECT_EQ(smf.track_length, smf.track_bytes);
  // Tempo, the one note and the end of track; the note off sent after Close would make a fourth.
  ASSERT_EQ(smf.events.size(), 3u);
  EXPECT_EQ(smf.events[1], (Event{200'000, {0x90, 0x40, 0x7F}}));
  // The tempo event takes the first 7 bytes of the track: a delta, FF 51, a length and three bytes
  // of data. The note's delta is the next three.
  const Bytes delta(file.begin() + 22 + 7, file.begin() + 22 + 10);
  // The low seven bits are 12, 26 and 64: 12 * 16384 + 26 * 128 + 64 = 200,000 ticks.
  EXPECT_EQ(delta, (Bytes{0x8C, 0x9A, 0x40}));
}

TEST(SmfCapture, AFileThatCannotBeCreatedGivesOneLine) {
  testing_support::TempFolder folder;
  std::ostringstream diagnostics;
  // The parent folder does not exist, so the file cannot be created; Open returns no sink and
  // names the file in its one line.
  EXPECT_FALSE(SmfCaptureSink::Open(folder.path() / "no-such-folder" / "x.mid", diagnostics));
  const std::string text = diagnostics.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_NE(text.find("x.mid"), std::string::npos);
}

}  // namespace

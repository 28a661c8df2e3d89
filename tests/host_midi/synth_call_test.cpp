// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/synth_call.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using host::midi::SynthCall;

const std::filesystem::path kTable =
    std::filesystem::path(D2_SOURCE_DIR) / "tests/fixtures/synth_calls.txt";

struct TableCase {
  std::string line;
  std::vector<std::uint8_t> bytes;
  std::string call;
};

// The table's lines: "HEX HEX*COUNT ... -> CALL".
std::vector<TableCase> ReadTable() {
  std::ifstream in(kTable);
  std::vector<TableCase> cases;
  for (std::string line; std::getline(in, line);) {
    const std::size_t arrow = line.find(" -> ");
    if (line.empty() || line[0] == '#' || arrow == std::string::npos)
      continue;
    TableCase c{line, {}, line.substr(arrow + 4)};
    std::istringstream words(line.substr(0, arrow));
    for (std::string word; words >> word;) {
      const std::size_t star = word.find('*');
      const auto byte = static_cast<std::uint8_t>(std::stoul(word.substr(0, star), nullptr, 16));
      const std::size_t count = star == std::string::npos ? 1 : std::stoul(word.substr(star + 1));
      c.bytes.insert(c.bytes.end(), count, byte);
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string Describe(const SynthCall& call) {
  using Kind = SynthCall::Kind;
  const std::string channel = std::to_string(call.channel);
  const std::string a = std::to_string(call.a), b = std::to_string(call.b);
  switch (call.kind) {
    case Kind::kNone:
      return "none";
    case Kind::kNoteOff:
      return "note-off " + channel + " " + a;
    case Kind::kNoteOn:
      return "note-on " + channel + " " + a + " " + b;
    case Kind::kKeyPressure:
      return "key-pressure " + channel + " " + a + " " + b;
    case Kind::kControl:
      return "control " + channel + " " + a + " " + b;
    case Kind::kProgram:
      return "program " + channel + " " + a;
    case Kind::kChannelPressure:
      return "channel-pressure " + channel + " " + a;
    case Kind::kPitchBend:
      return "pitch-bend " + channel + " " + a;
    case Kind::kSysEx:
      return "sysex " + std::to_string(call.sysex_size);
    case Kind::kReset:
      return "reset";
  }
  return "?";
}

// The page's worklet test (web/tests/music.test.mjs) holds its own calls to the same
// table, so the two synthesisers cannot drift apart.
TEST(SynthCall, EveryMessageOfTheSharedTableIsReadAsTheTableSays) {
  const std::vector<TableCase> cases = ReadTable();
  ASSERT_FALSE(cases.empty()) << kTable;
  for (const TableCase& c : cases) {
    const SynthCall call = host::midi::ReadSynthCall(c.bytes);
    EXPECT_EQ(Describe(call), c.call) << c.line;
    if (call.kind == SynthCall::Kind::kSysEx) {
      EXPECT_EQ(call.sysex_begin, 1u) << c.line;  // the bytes after F0
    }
  }
}

TEST(SynthCall, AnEmptyMessageIsNothing) {
  EXPECT_EQ(host::midi::ReadSynthCall({}), SynthCall{});
}

// A synthesiser that is not ready keeps what sets the song's state and lets notes go.
TEST(SynthCall, TheStateOfASongIsKeptUntilTheSynthesiserIsReadyAndNotesAreNot) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool kept;
  };
  const Case cases[] = {
      {{0xB1, 0x07, 0x64}, true},        // control: volume
      {{0xC5, 0x0A}, true},              // program
      {{0xE0, 0x00, 0x40}, true},        // pitch bend
      {{0xF0, 0x7E, 0x7F, 0xF7}, true},  // system exclusive
      {{0xFF}, true},                    // reset
      {{0x90, 0x3C, 0x40}, false},       // note on
      {{0x80, 0x3C, 0x40}, false},       // note off
      {{0xA2, 0x40, 0x7F}, false},       // key pressure: of a note
      {{0xD3, 0x50}, false},             // channel pressure: of the notes sounding
      {{0xF8}, false},                   // timing clock
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::midi::KeptUntilSynthReady(c.bytes), c.kept)
        << (c.bytes.empty() ? 0 : int{c.bytes[0]});
  }
}

}  // namespace

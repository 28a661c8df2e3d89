// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/midi_port.hpp"
#include "music/song.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using Bytes = std::vector<int>;
using testing_support::TempFolder;
using testing_support::TestMachine;

std::string Raw(const Bytes& bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string Header(int tracks, int division_high = 0x01, int length = 6) {
  return "MThd" + Raw({0, 0, 0, length, 0, 1, 0, tracks, division_high, 0xE0});
}

std::string Track(const Bytes& events) {
  const auto n = static_cast<int>(events.size());
  return "MTrk" + Raw({(n >> 24) & 0xFF, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF}) +
         Raw(events);
}

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The bytes sent in one tick.
struct Sent {
  int tick;
  Bytes bytes;
  bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& sent, std::ostream* out) {
  *out << "{tick " << sent.tick << ":";
  for (int b : sent.bytes) *out << " " << std::hex << b << std::dec;
  *out << "}";
}

Bytes Repeat(int count, int byte) {
  return Bytes(static_cast<std::size_t>(count), byte);
}

// A machine whose game folder holds one song, with every MIDI byte logged as
// (retrace, byte).
struct SongRig {
  explicit SongRig(const std::string& file_bytes, std::string tail = {}) {
    folder.Write("music/windmill.mid", file_bytes);
    machine::MachineConfig config;
    config.game_folder = folder.path();
    config.working_directory = folder.path();
    config.command_line_tail = std::move(tail);
    config.midi_byte_observer = [this](std::uint64_t retrace, std::uint8_t byte) {
      sent.push_back(byte);
      retraces.push_back(retrace);
      if (timeline.empty() || timeline.back().tick != tick)
        timeline.push_back({tick, {}});
      timeline.back().bytes.push_back(byte);
    };
    t = std::make_unique<TestMachine>(config);
    music.midi.port = 0x330;
    music.midi.enabled = true;
  }
  void Open() {
    music::OpenSong(*t->m, music.song);
    music::SongRewind(*t->m, music.song);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ++tick;
      music::SongTick(*t->m, music);
    }
  }
  int EndStatus(const std::function<void()>& body) {
    try {
      body();
    } catch (const machine::ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }
  TempFolder folder;
  std::unique_ptr<TestMachine> t;
  music::Music music;
  Bytes sent;
  std::vector<std::uint64_t> retraces;
  int tick = 0;  // ticks run since the song was opened; 0 for bytes sent before the first
  std::vector<Sent> timeline;
};

struct EventCase {
  const char* name;
  Bytes track;
  int ticks;
  Bytes expected;
};

class TrackEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(TrackEvents, SendWhatTheGameReads) {
  const EventCase& c = GetParam();
  SongRig rig(Header(1) + Track(Join(c.track, kEnd)));
  rig.Open();
  rig.Ticks(c.ticks);
  EXPECT_EQ(rig.sent, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Song, TrackEvents,
    ::testing::Values(EventCase{"RunningStatusIsSentWithItsStatusByte",
                                {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3C, 0x00},
                                1,
                                {0x90, 0x3C, 0x40, 0x90, 0x3C, 0x00}},
                      EventCase{"DataByteBeforeAnyStatusSendsNothingAndIsReadAsDelta",
                                {0x00, 0x05, 0x90, 0x3C, 0x40},
                                6,
                                {0x90, 0x3C, 0x40}},
                      EventCase{"FirstByteF0SkipsASysExBlock",
                                {0xF0, 0x03, 0x7E, 0x7F, 0x09, 0x00, 0xC0, 0x05},
                                1,
                                {0xC0, 0x05}},
                      EventCase{"SetTempoAlwaysTakesFourBytes",
                                {0x00, 0xFF, 0x51, 0x00, 0x07, 0xA1, 0x20, 0x00, 0xD0, 0x10},
                                1,
                                {0xD0, 0x10}},
                      EventCase{"OtherMetaSkippedByItsLengthByte",
                                {0x00, 0xFF, 0x03, 0x02, 0x41, 0x42, 0x00, 0xE0, 0x00, 0x40},
                                1,
                                {0xE0, 0x00, 0x40}},
                      EventCase{"F7ReadsAsMetaWithTheNextByteAsType",
                                {0x00, 0xF7, 0x01, 0x01, 0x99, 0x00, 0xB0, 0x07, 0x64},
                                1,
                                {0xB0, 0x07, 0x64}},
                      EventCase{"DataBytesAreSentUnmasked",
                                {0x00, 0x90, 0x3C, 0x00, 0x00, 0x80, 0xC1},
                                1,
                                {0x90, 0x3C, 0x00, 0x80, 0xC1, 0x00}},
                      EventCase{"EveryChannelMessageByItsLength",
                                {0x00, 0x80, 0x3C, 0x00, 0x00, 0xA0, 0x3C, 0x10, 0x00, 0xB0, 0x07,
                                 0x64, 0x00, 0xC0, 0x05, 0x00, 0xD0, 0x10, 0x00, 0xE0, 0x00, 0x40},
                                1,
                                {0x80, 0x3C, 0x00, 0xA0, 0x3C, 0x10, 0xB0, 0x07, 0x64, 0xC0, 0x05,
                                 0xD0, 0x10, 0xE0, 0x00, 0x40}},
                      EventCase{"DeltaTwoSoundsAtTheSecondTick", {0x02, 0xC0, 0x01}, 1, {}},
                      EventCase{
                          "DeltaOneSoundsAtTheFirstTick", {0x01, 0xC0, 0x01}, 1, {0xC0, 0x01}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

struct TimedCase {
  const char* name;
  std::string file;
  int ticks;
  std::vector<Sent> expected;
};

class TimedEvents : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedEvents, SendWhatTheGameReadsInTheTickItFallsDue) {
  SongRig rig(GetParam().file);
  rig.Open();
  rig.Ticks(GetParam().ticks);
  EXPECT_EQ(rig.timeline, GetParam().expected);
}

std::string OneTrack(const Bytes& events) {
  return Header(1) + Track(Join(events, kEnd));
}

INSTANTIATE_TEST_SUITE_P(
    Song, TimedEvents,
    ::testing::Values(
        // After the loop, the data byte in status position takes the status the track
        // ended with; before it, it sent nothing and was read as a delta-time of 60.
        TimedCase{"DivisionHighByte127IsTicksAQuarter",
                  Header(1, 0x7F) + Track(Join({0x00, 0xC0, 0x01}, kEnd)),
                  1,
                  {{1, {0xC0, 0x01}}}},
        // Track 0 ends in tick 1; the song starts again only when track 1 has ended too.
        TimedCase{
            "SongStartsAgainWhenItsLastTrackEnds",
            Header(2) + Track(Join({0x00, 0xC0, 0x01}, kEnd)) +
                Track(Join({0x00, 0xC1, 0x02, 0x02, 0xC1, 0x03}, kEnd)),
            4,
            {{1, {0xC0, 0x01, 0xC1, 0x02}}, {3, {0xC1, 0x03}}, {4, {0xC0, 0x01, 0xC1, 0x02}}}},
        // The file ends with a delta-time: the track ends when its next event falls due.
        TimedCase{"TrackWhoseFileEndsAfterADeltaEndsWhenItFallsDue",
                  Header(1) + Track({0x00, 0xC0, 0x01, 0x05}),
                  7,
                  {{1, {0xC0, 0x01}}, {7, {0xC0, 0x01}}}},
        TimedCase{"LastStatusSurvivesTheRewind",
                  OneTrack({0x00, 0x3C, 0xC0, 0x05}),
                  62,
                  {{61, {0xC0, 0x05}}, {62, {0xC0, 0x3C}}}},
        TimedCase{"NegativeDeltaRunsInTheNextTick",
                  OneTrack({0x00, 0xC0, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0x02}),
                  2,
                  {{1, {0xC0, 0x01}}, {2, {0xC0, 0x02}}}},
        // Its countdown wraps to the most positive wait first: 2^31 ticks.
        TimedCase{"MostNegativeDeltaDoesNotRunInTheNextTick",
                  OneTrack({0x00, 0xC0, 0x01, 0x88, 0x80, 0x80, 0x80, 0x00, 0xC0, 0x02}),
                  3,
                  {{1, {0xC0, 0x01}}}},
        TimedCase{"FiveByteDeltaWrapsToTwo",
                  OneTrack({0x00, 0xC0, 0x01, 0x90, 0x80, 0x80, 0x80, 0x02, 0xC0, 0x02}),
                  3,
                  {{1, {0xC0, 0x01}}, {3, {0xC0, 0x02}}}},
        TimedCase{"FiveByteDeltaWrapsToZeroAndRunsInTheSameTick",
                  OneTrack({0x00, 0xC0, 0x01, 0x90, 0x80, 0x80, 0x80, 0x00, 0xC0, 0x02}),
                  1,
                  {{1, {0xC0, 0x01, 0xC0, 0x02}}}},
        TimedCase{"MetaTypes80AndUpReadNothingMore",
                  OneTrack({0x00, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0x02, 0xC0, 0x07}),
                  3,
                  {{3, {0xC0, 0x07}}}},
        TimedCase{"MetaType7FIsSkippedByItsLength",
                  OneTrack({0x00, 0xFF, 0x7F, 0x02, 0xC0, 0x09, 0x02, 0xC0, 0x07}),
                  3,
                  {{3, {0xC0, 0x07}}}},
        TimedCase{
            "MetaLengthOf128OrMoreIsOneByte",
            OneTrack(Join(Join({0x00, 0xFF, 0x01, 0x80}, Repeat(128, 0x01)), {0x02, 0xC0, 0x07})),
            3,
            {{3, {0xC0, 0x07}}}},
        TimedCase{"SysExInMidTrackIsSkippedByItsLength",
                  OneTrack(Join(Join({0x00, 0xF0, 0x03, 0x43, 0x10, 0xF7, 0x01, 0xF0, 0x81, 0x05},
                                     Repeat(133, 0x01)),
                                {0x01, 0xC0, 0x07})),
                  3,
                  {{3, {0xC0, 0x07}}}},
        // Track 0's chunk goes on after its End of Track; track 1 is found by the
        // chunk's length, and nothing after the End of Track is played.
        TimedCase{"EndOfTrackBeforeTheChunkEnds",
                  Header(2) +
                      Track({0x00, 0xC0, 0x01, 0x00, 0xFF, 0x2F, 0x00, 0x00, 0xC0, 0x09, 0x00, 0xFF,
                             0x2F, 0x00}) +
                      Track(Join({0x00, 0xC1, 0x02}, kEnd)),
                  2,
                  {{1, {0xC0, 0x01, 0xC1, 0x02}}, {2, {0xC0, 0x01, 0xC1, 0x02}}}},
        // A negative block length that stays past its F0 steps back into the length's
        // bytes: -1 lands on its last byte, read as a delta-time of 127.
        TimedCase{"SysExLengthMinusOneReadsItsLastByteAsADelta",
                  OneTrack({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0x07}),
                  128,
                  {{128, {0xC0, 0x07}}}},
        TimedCase{"FirstBlockLengthMinusOneReadsItsLastByteAsTheFirstDelta",
                  OneTrack({0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0x07}),
                  127,
                  {{127, {0xC0, 0x07}}}},
        // -5 lands on the length's first byte: the delta-time -5, the next tick.
        TimedCase{"SysExLengthBackToItsFirstByte",
                  OneTrack({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7B, 0xC0, 0x07}),
                  2,
                  {{2, {0xC0, 0x07}}}},
        // -6 lands on the F0: the F0 and the length read as the delta-time -6.
        TimedCase{"SysExLengthBackToItsF0",
                  OneTrack({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7A, 0xC0, 0x07}),
                  2,
                  {{2, {0xC0, 0x07}}}},
        // -7 lands before the F0, on the delta-time before it, and would play the block
        // again, for ever: track 0 ends there, and track 1 plays on.
        TimedCase{"SysExLengthBackBeforeItsF0EndsTheTrack",
                  Header(2) +
                      Track(Join({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x79, 0xC0, 0x07}, kEnd)) +
                      Track(Join({0x00, 0xC1, 0x02}, kEnd)),
                  2,
                  {{1, {0xC1, 0x02}}, {2, {0xC1, 0x02}}}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(Song, FourByteDeltaGivesTheLongestWait) {
  SongRig rig(Header(1) + Track({0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0x01}));
  rig.Open();
  EXPECT_EQ(rig.music.song.tracks[0].wait, 268435455);
}

TEST(Song, TracksDueInOneTickAreServedInOrder) {
  SongRig rig(Header(2) + Track(Join({0x00, 0xC1, 0x02}, kEnd)) +
              Track(Join({0x00, 0xC0, 0x01}, kEnd)));
  rig.Open();
  rig.Ticks(1);
  EXPECT_EQ(rig.sent, (Bytes{0xC1, 0x02, 0xC0, 0x01}));
}

TEST(Song, LastEndOfTrackRewindsInTheSameTick) {
  SongRig rig(Header(1) + Track(Join({0x00, 0xC0, 0x01, 0x00, 0xFF, 0x2F, 0x00}, {})));
  rig.Open();
  rig.Ticks(1);
  EXPECT_TRUE(rig.music.song.tracks[0].active);  // started again at once
  EXPECT_EQ(rig.sent, (Bytes{0xC0, 0x01}));
  rig.Ticks(1);
  EXPECT_EQ(rig.sent, (Bytes{0xC0, 0x01, 0xC0, 0x01}));
}

TEST(Song, TrackCountFromTheLowByteOnly) {
  SongRig rig(Header(0) + Track({0x00, 0xC0, 0x01}));
  rig.Open();
  EXPECT_EQ(rig.music.song.track_count, 0);
  rig.Ticks(10);  // every tick rewinds a song with no tracks; nothing plays
  EXPECT_TRUE(rig.sent.empty());
}

TEST(Song, FormatZeroAndOnePlayAlike) {
  auto song = [](int format) {
    return "MThd" + Raw({0, 0, 0, 6, 0, format, 0, 1, 0x01, 0xE0}) +
           Track(Join({0x00, 0x90, 0x40, 0x50, 0x10, 0x80, 0x40, 0x00}, kEnd));
  };
  SongRig zero(song(0)), one(song(1));
  zero.Open();
  one.Open();
  zero.Ticks(40);
  one.Ticks(40);
  EXPECT_EQ(zero.sent, one.sent);
  EXPECT_FALSE(zero.sent.empty());
}

TEST(Song, TrackWithoutEndOfTrackEndsAtTheEndOfTheFile) {
  SongRig rig(Header(1) + Track({0x00, 0xC0, 0x01}));
  rig.Open();
  rig.Ticks(3);  // would loop for ever inside one tick on the PC
  EXPECT_EQ(rig.sent, (Bytes{0xC0, 0x01, 0xC0, 0x01, 0xC0, 0x01}));
}

TEST(Song, TracksPastTheSixtyFifthAreIgnored) {
  std::string file = Header(66);
  for (int k = 0; k < 66; ++k) file += Track(Join({0x00, 0xC0, k}, kEnd));
  SongRig rig(file);
  rig.Open();
  rig.Ticks(1);
  ASSERT_EQ(rig.sent.size(), 130u);
  EXPECT_EQ(rig.sent.back(), 64);
}

TEST(Song, BadFilesEndTheProgram) {
  struct Case {
    std::string file;
    int status;
    std::string console;
  };
  const std::vector<Case> cases = {
      {"", 1, "Not a .MID file!\n"},
      {"RIFF" + Header(1).substr(4), 1, "Not a .MID file!\n"},
      {Header(1, 0xE7) + Track(kEnd), 1, "Neg not handled\n"},
      {Header(1, 0x01, 8) + Raw({0, 0}) + Track(kEnd), 1, ""},  // chunk looked for at 14
      {Header(2) + Track(kEnd), 1, ""},                         // a second track that is not there
  };
  for (const Case& c : cases) {
    SongRig rig(c.file);
    EXPECT_EQ(rig.EndStatus([&] { rig.Open(); }), c.status);
    EXPECT_EQ(rig.t->console.str(), c.console);
    EXPECT_NE(rig.t->diagnostics.str().find("windmill.mid"), std::string::npos);
  }
}

TEST(Song, MissingSongIsCreatedEmptyAndRefused) {
  SongRig rig(Header(1) + Track(kEnd), "nosuch.mid");
  EXPECT_EQ(rig.EndStatus([&] { rig.Open(); }), 1);
  EXPECT_EQ(rig.t->console.str(), "Not a .MID file!\n");
  EXPECT_TRUE(std::filesystem::exists(rig.folder.path() / "NOSUCH.MID") ||
              std::filesystem::exists(rig.folder.path() / "nosuch.mid"));
}

TEST(MidiPort, AllNotesOffSilencesSixteenChannelsInOrder) {
  SongRig rig(Header(1) + Track(kEnd));
  music::AllNotesOff(*rig.t->m, rig.music.midi);
  Bytes expected;
  for (int c = 0; c < 16; ++c) expected.insert(expected.end(), {0xB0 + c, 0x7B, 0x00});
  EXPECT_EQ(rig.sent, expected);
}

TEST(MidiPort, ProbeFindsTheInterfaceWhereItIs) {
  for (std::uint16_t base : {std::uint16_t{0x300}, std::uint16_t{0x320}, std::uint16_t{0x330}}) {
    machine::MachineConfig config;
    config.mpu_base = base;
    TestMachine t(config);
    music::MidiPort midi;
    music::ProbeMidiPort(*t.m, midi);
    EXPECT_TRUE(midi.enabled);
    EXPECT_EQ(midi.port, base);
  }
  machine::MachineConfig none;
  none.mpu_base.reset();
  TestMachine t(none);
  music::MidiPort midi;
  music::ProbeMidiPort(*t.m, midi);
  EXPECT_FALSE(midi.enabled);
  EXPECT_EQ(t.m->clock().RetraceCount(), 0u);  // no base answered, so no retrace wait
}

// An interface whose status port answers from a script of machine time, every byte
// written to it logged with the retrace it went out in.
struct ScriptedMpu {
  ScriptedMpu(std::uint16_t base, machine::Mpu401::StatusScript status) {
    machine::MachineConfig config;
    config.mpu_base = base;
    config.mpu_status = std::move(status);
    config.midi_byte_observer = [this](std::uint64_t retrace, std::uint8_t byte) {
      sent.push_back(byte);
      retraces.push_back(retrace);
    };
    t = std::make_unique<TestMachine>(config);
  }
  std::unique_ptr<TestMachine> t;
  Bytes sent;
  std::vector<std::uint64_t> retraces;
};

constexpr machine::MachineTime kMilliseconds = machine::kDotClockHz / 1000;
constexpr machine::MachineTime kFrame = machine::kTiming70Hz.frame_period;

// Bit 6 alone says busy; the script's time 0 is the probe's first look.
machine::Mpu401::StatusScript BusyFrom(machine::MachineTime from, std::uint8_t ready = 0x80) {
  return [=](machine::MachineTime now) {
    return static_cast<std::uint8_t>(now >= from ? ready | 0x40 : ready);
  };
}
machine::Mpu401::StatusScript BusyUntil(machine::MachineTime until) {
  return [=](machine::MachineTime now) {
    return static_cast<std::uint8_t>(now < until ? 0xC0 : 0x80);
  };
}

TEST(MidiPort, ProbeTakesTheFirstBaseStillReadyARetraceAfterItsClock) {
  struct Case {
    const char* name;
    std::uint16_t base;
    machine::Mpu401::StatusScript status;
    bool found;
    Bytes sent;              // to the interface's data port
    std::uint64_t retraces;  // waited by the probe
  };
  const Case cases[] = {
      {"ready", 0x310, BusyFrom(~machine::MachineTime{0}), true, {0xF8}, 1},
      {"every bit but bit 6 set is ready",
       0x320,
       BusyFrom(~machine::MachineTime{0}, 0xBF),
       true,
       {0xF8},
       1},
      {"busy on every base: nothing written, no retrace", 0x300, BusyFrom(0), false, {}, 0},
      // It took the clock; still busy a retrace later, it is passed over.
      {"busy after the clock", 0x300, BusyFrom(1), false, {0xF8}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedMpu mpu(c.base, c.status);
    music::MidiPort midi;
    music::ProbeMidiPort(*mpu.t->m, midi);
    EXPECT_EQ(midi.enabled, c.found);
    EXPECT_EQ(midi.port, c.found ? c.base : 0x340);
    EXPECT_EQ(mpu.sent, c.sent);
    EXPECT_EQ(mpu.t->m->clock().RetraceCount(), c.retraces);
  }
}

TEST(MidiPort, AnInterfaceBusyFor100MillisecondsIsGivenUp) {
  // Busy for good: the byte is dropped when 100 ms have passed (the clock moves a
  // retrace at a time while the port is polled), and so is every byte after it.
  ScriptedMpu stuck(0x330, BusyFrom(0));
  music::MidiPort midi{0x330, true};
  music::SendMidiByte(*stuck.t->m, midi, 0x90);
  const machine::MachineTime gave_up = stuck.t->m->clock().Now();
  EXPECT_GE(gave_up, 100 * kMilliseconds);
  EXPECT_LT(gave_up, 100 * kMilliseconds + kFrame);
  EXPECT_FALSE(midi.enabled);
  EXPECT_EQ(stuck.t->diagnostics.str(),
            "dravick2: the MIDI interface stopped taking bytes; music is switched off\n");
  music::AllNotesOff(*stuck.t->m, midi);
  EXPECT_EQ(stuck.t->m->clock().Now(), gave_up);  // no more waiting
  EXPECT_TRUE(stuck.sent.empty());

  // Busy for 90 ms: the byte waits and goes out, and MIDI stays on.
  ScriptedMpu slow(0x330, BusyUntil(90 * kMilliseconds));
  music::MidiPort slow_midi{0x330, true};
  music::SendMidiByte(*slow.t->m, slow_midi, 0x90);
  music::SendMidiByte(*slow.t->m, slow_midi, 0x3C);
  EXPECT_TRUE(slow_midi.enabled);
  EXPECT_EQ(slow.sent, (Bytes{0x90, 0x3C}));
  EXPECT_EQ(slow.retraces, (std::vector<std::uint64_t>{7, 7}));  // 90 ms: the 7th retrace start
  EXPECT_EQ(slow.t->diagnostics.str(), "");
}

}  // namespace

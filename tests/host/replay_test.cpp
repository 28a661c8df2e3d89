// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "host/common/recording_host.hpp"
#include "host/common/replay_host.hpp"
#include "machine/machine.hpp"
#include "tests/support/key_script.hpp"
#include "tests/support/program_end.hpp"

namespace {

using host::Replay;
using host::ReplayEvent;
using machine::HostEvent;
namespace keys = machine::keys;

// Checks the replay file's text format and that a recorded run plays back identically. The format
// tests go through Parse, which names its input test.rec, the name that opens every refusal
// message. The last test runs a Machine on a RecordingHost, parses the file it wrote, and runs a
// new Machine on a ReplayHost. Both runs are watched by Observe, so equal lists mean that the
// machine saw the same keys at the same retraces.
Replay Parse(const std::string& text) {
  std::istringstream in(text);
  return host::ParseReplay(in, "test.rec");
}

TEST(Replay, ParsesCommentsBlankLinesCaseAndLineEndsAndWritesItBack) {
  const Replay replay = Parse(
      "# a short game\r\n"
      "\n"
      "SEED 4294967295\n"
      "  40  down  return   # start\r\n"
      "52 UP Return\n"
      "\t60 down LEFTSHIFT\n"
      "61 down a\n"
      "45 down 5\n");  // out of order: it still takes effect at its retrace
  // The largest 32-bit number is still a valid seed; one more is refused in the test of bad lines.
  EXPECT_EQ(replay.seed, 4294967295u);
  // Sorted by retrace: the last line of the text, at 45, lands between 40 and 52. 0x1E is the scan
  // code of A.
  const std::vector<ReplayEvent> expected = {
      {40, true, keys::kReturn},    {45, true, keys::k5}, {52, false, keys::kReturn},
      {60, true, keys::kLeftShift}, {61, true, 0x1E},
  };
  EXPECT_EQ(replay.events, expected);

  // Writing gives one fixed form, without comments and with the key names' own capitals, and
  // reading that form again must give an equal replay.
  std::ostringstream out;
  host::WriteReplay(out, replay);
  EXPECT_EQ(out.str(),
            "seed 4294967295\n40 down Return\n45 down 5\n52 up Return\n60 down LeftShift\n"
            "61 down A\n");
  EXPECT_EQ(Parse(out.str()), replay);

  // The menu's level, when the run started on another one, follows the seed.
  const Replay on_level = Parse("seed 3\n10 down A\nLEVEL 4\n");
  // The level line may follow key lines when read; only the writer has a fixed place for it.
  EXPECT_EQ(on_level.menu_level, 4);
  std::ostringstream written;
  host::WriteReplay(written, on_level);
  EXPECT_EQ(written.str(), "seed 3\nlevel 4\n10 down A\n");
  // Zero means that the file has no level line, which is unambiguous because "level 0" is refused.
  EXPECT_EQ(Parse("seed 3\n").menu_level, 0);

  // The speed it was played at, when below full speed, follows the seed too; a file
  // without one was made at full speed.
  const Replay slowed = Parse("seed 3\nlevel 4\nSpeed 60\n10 down A\n");
  EXPECT_EQ(slowed.speed, 60);
  std::ostringstream slowed_out;
  host::WriteReplay(slowed_out, slowed);
  // The speed comes before the level here, although the text had them the other way round.
  EXPECT_EQ(slowed_out.str(), "seed 3\nspeed 60\nlevel 4\n10 down A\n");
  EXPECT_EQ(Parse("seed 3\n").speed, 100);
}

TEST(Replay, BadLinesAreRefusedWithTheirLineNumber) {
  // An expected message may be just the beginning of the real one. The number is that of the
  // offending line, or of the last line read when the seed is missing, hence 0 for an empty file.
  // A speed of 65 is refused although it lies between 50 and 100.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "test.rec:0: no \"seed N\" line"},
      {"# only a comment\n", "test.rec:1: no \"seed N\" line"},
      {"10 down A\n", "test.rec:1: the first line must be \"seed N\""},
      {"seed\n", "test.rec:1: expected \"seed N\""},
      {"seed -1\n", "test.rec:1: expected \"seed N\""},
      {"seed 4294967296\n", "test.rec:1: expected \"seed N\""},
      {"seed 1\nseed 2\n", "test.rec:2: a second seed line"},
      {"seed 1\n\n10 down\n", "test.rec:3: expected \"RETRACE down KEY\""},
      {"seed 1\n10 down A B\n", "test.rec:2: expected \"RETRACE down KEY\""},
      {"seed 1\nten down A\n", "test.rec:2: the retrace number \"ten\" is not a number"},
      {"seed 1\n0 down A\n", "test.rec:2: retrace numbers start at 1"},
      {"seed 1\n10 press A\n", "test.rec:2: expected \"down\" or \"up\", not \"press\""},
      {"seed 1\n10 down Left Shift\n", "test.rec:2: expected \"RETRACE down KEY\""},
      {"seed 1\n10 down Hyper\n", "test.rec:2: unknown key \"Hyper\""},
      {"level 2\nseed 1\n", "test.rec:1: the first line must be \"seed N\""},
      {"seed 1\nlevel 0\n", "test.rec:2: expected \"level N\" with N from 1 to 99"},
      {"seed 1\nlevel 100\n", "test.rec:2: expected \"level N\""},
      {"seed 1\nlevel two\n", "test.rec:2: expected \"level N\""},
      {"seed 1\nlevel 2\nlevel 3\n", "test.rec:3: a second level line"},
      {"seed 1\nspeed 65\n", "test.rec:2: expected \"speed N\" with N from 50 to 100"},
      {"seed 1\nspeed 40\n", "test.rec:2: expected \"speed N\""},
      {"seed 1\nspeed 110\n", "test.rec:2: expected \"speed N\""},
      {"seed 1\nspeed\n", "test.rec:2: expected \"speed N\""},
      {"seed 1\nspeed 60\nspeed 70\n", "test.rec:3: a second speed line"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Parse(text);
      // Reached only when Parse did not throw, that is, when a bad line was accepted.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const host::ReplayError& error) {
      // Cut to the expected length, so that the cases can leave out the end of a long message.
      EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message) << text;
    }
  }
}

// What the machine made of its keys: the port byte and the key polled at every retrace.
std::vector<std::string> Observe(machine::Host& host, std::uint64_t retraces) {
  // The machine's output goes to local streams, and each call builds a new machine, so two runs
  // share nothing but what their hosts carry.
  std::ostringstream console, diagnostics;
  machine::MachineConfig config;
  config.console = &console;
  config.diagnostics = &diagnostics;
  machine::Machine m(host, config);
  std::vector<std::string> seen;
  while (m.clock().RetraceCount() < retraces) {
    m.clock().AdvanceToNextRetraceStart();
    // Take and PortByte, unlike the game's polls, never move the clock themselves.
    const auto stroke = m.keyboard().Take();
    // At most one stroke is taken per retrace. A stroke whose character is zero still gives a
    // string of one character, so it differs from no stroke at all.
    std::string key = stroke ? std::string(1, static_cast<char>(stroke->character)) : "";
    // The port byte is written in decimal: 0x15 with a Y becomes "21:Y".
    seen.push_back(std::to_string(m.keyboard().PortByte()) + ":" + key);
  }
  return seen;
}

TEST(Replay, ARecordedRunReplaysExactly) {
  host::HeadlessHost live;
  testing_support::KeyScript script(live);
  // The key in Y's place arrives with the character Z. The file stores keys and not characters, so
  // the recorded run must already see the Y that a replay will produce.
  script.Down(keys::kLeftShift).Down(testing_support::KeyScript::Key("Y"), 'Z');  // a German 'Z'
  script.Down(keys::kUp).Down(keys::kUp);  // the host's own repeat
  // The release and the later events are placed after the script's last key by counting from
  // script.next().
  live.Schedule(script.next() + 40, {HostEvent::Kind::ReleaseAllKeys, 0, 0});
  live.Schedule(script.next() + 45, {HostEvent::Kind::KeyDown, 0x7F, 0});  // no such key
  live.Schedule(script.next() + 50, {HostEvent::Kind::KeyDown, keys::kDown, 0});
  live.Schedule(script.next() + 51, {HostEvent::Kind::KeyUp, keys::kDown, 0});

  std::stringstream file;
  // The recorder stands between the live host and the machine, and writes the file while the
  // machine runs.
  host::RecordingHost recorder(live, file, 77);
  const std::vector<std::string> recorded = Observe(recorder, 120);
  EXPECT_EQ(recorded[1], std::to_string(0x15) + ":Y") << "recording types US characters";

  const Replay replay = host::ParseReplay(file, "recorded");
  EXPECT_EQ(replay.seed, 77u);
  // Three keys go down, the release lifts those three, and the Down arrow adds a press and a
  // release: 3 + 3 + 2 = 8. The repeated Up and the key 0x7F leave no line.
  EXPECT_EQ(replay.events.size(), 8u) << file.str();

  host::HeadlessHost quiet;
  // Live keys during a replay are dropped; the window closing is not.
  quiet.Schedule(3, {HostEvent::Kind::KeyDown, keys::kEscape, 0});
  // A live release must not lift the replay's keys either, or the lists would differ from here on.
  quiet.Schedule(10, {HostEvent::Kind::ReleaseAllKeys, 0, 0});
  host::ReplayHost player(quiet, replay);
  EXPECT_EQ(Observe(player, 120), recorded);
  EXPECT_TRUE(player.Finished());

  // Retrace 125 lies beyond the 120 of the run above but within the 130 of the next. The replay's
  // own events are used up by then, so the end can come only from the Quit passed through.
  quiet.Schedule(125, {HostEvent::Kind::Quit, 0, 0});
  EXPECT_EQ(testing_support::EndStatus([&] { Observe(player, 130); }), 0)
      << "Quit should end the replayed program";
}

}  // namespace

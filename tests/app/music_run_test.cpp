// SPDX-License-Identifier: GPL-3.0-or-later
// The game's MIDI through the whole program: the headless runs' byte log and capture,
// the song's pace in play, the game-over sound, and songs the game refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "machine/ascii.hpp"
#include "tests/app/run_program.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/read_file.hpp"

namespace {

using testing_support::TempFolder;
using Bytes = std::vector<int>;

std::string Raw(const Bytes& bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string Header(int tracks, int division_high = 0x01) {
  return "MThd" + Raw({0, 0, 0, 6, 0, 1, 0, tracks, division_high, 0xE0});
}

std::string Track(const Bytes& events) {
  const auto n = static_cast<int>(events.size());
  return "MTrk" + Raw({(n >> 24) & 0xFF, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF}) +
         Raw(events);
}

const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

// One Program Change every tick, numbered 0..127 and round again: the song's end and
// its rewind fall in the same tick, so the loop keeps the pace.
std::string OneEventEveryTick() {
  Bytes events = {0x01, 0xC0, 0x00};
  for (int program = 1; program < 128; ++program) events.insert(events.end(), {0x01, program});
  events.insert(events.end(), kEndOfTrack.begin(), kEndOfTrack.end());
  return Header(1) + Track(events);
}

// A corridor of 25 cells with the hero at its west end, and gold he cannot reach, so
// the level never ends and nobody catches him.
const char* kCorridor =
    "1\r\n"
    "##############################\r\n"
    "#S                         ###\r\n"
    "###########################.##\r\n"
    "##############################\r\n"
    "2\r\n"
    "#####\r\n#S..#\r\n#####\r\n"
    "3Q";

// A monster beside the hero: the game is lost within seconds.
const char* kTrap =
    "1\r\n######\r\n#SG .#\r\n######\r\n"
    "2\r\n####\r\n#S.#\r\n####\r\n3Q";

// The menu waits for its key from retrace 416 on; "1" starts level 1.
const std::string kStartLevelOne = "420 down 1\n421 up 1\n";

struct LoggedByte {
  std::uint64_t retrace;
  int byte;
};

using testing_support::ReadFile;

// The program with a game folder of the test's own, run headless from the working
// directory `work`.
struct MusicRun {
  explicit MusicRun(const std::string& levels, const std::string& song = {}) {
    testing_support::WriteGameFolder(game, levels);
    if (!song.empty())
      game.Write("music/windmill.mid", song);
  }

  int Run(std::vector<std::string> args, const std::string& keys = {}) {
    work.Write("keys.rec", "seed 3\n" + keys);
    args.insert(args.begin(), {"--headless", "--data", game.path().string(), "--replay", "keys.rec",
                               "--midi-log", "midi.log"});
    return app_test::RunProgram(args, work.path(), out, err);
  }

  std::vector<LoggedByte> Log() const {
    std::istringstream in(ReadFile(work.path() / "midi.log"));
    std::vector<LoggedByte> log;
    std::uint64_t retrace = 0;
    std::string hex;
    while (in >> retrace >> hex) log.push_back({retrace, std::stoi(hex, nullptr, 16)});
    return log;
  }

  TempFolder game, work;
  std::ostringstream out, err;
};

// Program Changes on channel 1 logged in each retrace.
std::map<std::uint64_t, int> TicksPerRetrace(const std::vector<LoggedByte>& log) {
  std::map<std::uint64_t, int> ticks;
  for (const LoggedByte& b : log) {
    if (b.byte == 0xC0)
      ++ticks[b.retrace];
  }
  return ticks;
}

TEST(MusicRun, PlayRuns32TicksARetraceStandingAnd257In8Moving) {
  MusicRun run(kCorridor, OneEventEveryTick());
  constexpr std::uint64_t kRight = 700, kLast = 1000;
  ASSERT_EQ(run.Run({"--frames", std::to_string(kLast)},
                    kStartLevelOne + std::to_string(kRight) + " down Right\n" +
                        std::to_string(kRight + 1) + " up Right\n"),
            0)
      << run.err.str();
  const std::vector<LoggedByte> log = run.Log();
  const auto ticks = TicksPerRetrace(log);
  ASSERT_FALSE(ticks.empty());

  // The first pass ticks once before its first retrace wait; then 32 a retrace.
  const std::uint64_t first = ticks.begin()->first;
  EXPECT_EQ(ticks.at(first), 1);
  for (std::uint64_t r = first + 1; r < kRight; ++r) {
    ASSERT_EQ(ticks.count(r) ? ticks.at(r) : 0, 32) << "standing, retrace " << r;
  }
  // Moving, each cell's pass ticks once more: 33 in its first retrace, 32 in the
  // other seven. 25 cells to the wall, then he stands again.
  std::vector<std::uint64_t> pass_starts;
  for (std::uint64_t r = kRight; r < kLast; ++r) {
    const int n = ticks.count(r) ? ticks.at(r) : 0;
    if (n == 33)
      pass_starts.push_back(r);
    else
      ASSERT_EQ(n, 32) << "retrace " << r;
  }
  ASSERT_EQ(pass_starts.size(), 25u);
  for (std::size_t i = 1; i < pass_starts.size(); ++i) {
    EXPECT_EQ(pass_starts[i] - pass_starts[i - 1], 8u);
    int in_eight = 0;
    for (std::uint64_t r = pass_starts[i - 1]; r < pass_starts[i]; ++r) in_eight += ticks.at(r);
    EXPECT_EQ(in_eight, 257);
  }

  // Every tick played its one event, in the song's order, across every loop.
  int expected = 0, played = 0;
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i].byte != 0xC0)
      continue;
    ASSERT_EQ(log[i + 1].byte, expected) << "event " << played;
    expected = (expected + 1) % 128;
    ++played;
  }
  EXPECT_GT(played, 128 * 100);
}

bool Contains(const std::string& haystack, const Bytes& needle) {
  return haystack.find(Raw(needle)) != std::string::npos;
}

Bytes AllNotesOffBytes() {
  Bytes bytes;
  for (int channel = 0; channel < 16; ++channel)
    bytes.insert(bytes.end(), {0xB0 + channel, 123, 0});
  return bytes;
}

// Where the log holds All Notes Off, each one's first byte.
std::vector<std::size_t> AllNotesOffAt(const std::vector<LoggedByte>& log) {
  const Bytes off = AllNotesOffBytes();
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + off.size() <= log.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < off.size() && same; ++k) same = log[i + k].byte == off[k];
    if (same)
      at.push_back(i);
  }
  return at;
}

// The program of the last (or, with `after`, the first) Program Change on channel 1
// before (or after) log entry `i`; -1 if there is none.
int ProgramNear(const std::vector<LoggedByte>& log, std::size_t i, bool after) {
  if (after) {
    for (std::size_t k = i; k + 1 < log.size(); ++k)
      if (log[k].byte == 0xC0)
        return log[k + 1].byte;
  } else {
    for (std::size_t k = i; k-- > 0;)
      if (log[k].byte == 0xC0 && k + 1 < log.size())
        return log[k + 1].byte;
  }
  return -1;
}

// Two one-gold levels, the second the last: Right held from retrace 700 clears both.
const char* kTwoQuickLevels =
    "1\r\n####\r\n#S.#\r\n####\r\n"
    "2\r\n####\r\n#S.#\r\n####\r\n3Q";

TEST(MusicRun, TheSongGoesOnIntoTheNextLevelAndGameCompleteSilencesTwice) {
  MusicRun run(kTwoQuickLevels, OneEventEveryTick());
  ASSERT_EQ(run.Run({"--frames", "1400"}, kStartLevelOne + "700 down Right\n"), 0) << run.err.str();
  const std::vector<LoggedByte> log = run.Log();
  const std::vector<std::size_t> off = AllNotesOffAt(log);
  // Start-up, the end of level 1, the end of level 2 and the game-complete picture.
  ASSERT_EQ(off.size(), 4u);
  const std::size_t level_1_end = off[1], level_2_end = off[2];
  const int last_of_level_1 = ProgramNear(log, level_1_end, false);
  ASSERT_NE(last_of_level_1, 127) << "a song started again would not show here";
  // Level 2 takes the song up where level 1 left it.
  EXPECT_EQ(ProgramNear(log, level_1_end, true), last_of_level_1 + 1);
  EXPECT_GT(level_2_end - level_1_end, 48u + 2 * 32);  // level 2 played a while
  // Game complete: the level's All Notes Off, then the picture's own, and nothing after.
  EXPECT_EQ(off[3], level_2_end + 48);
  EXPECT_EQ(log.size(), off[3] + 48);
}

TEST(MusicRun, AfterEscapeTheMenuStartsTheSongAgain) {
  MusicRun run(kCorridor, OneEventEveryTick());
  ASSERT_EQ(run.Run({"--frames", "1300"},
                    kStartLevelOne + "700 down Escape\n701 up Escape\n1000 down 1\n1001 up 1\n"),
            0)
      << run.err.str();
  const std::vector<LoggedByte> log = run.Log();
  const std::vector<std::size_t> off = AllNotesOffAt(log);
  ASSERT_EQ(off.size(), 2u);  // start-up, and Escape
  const std::size_t escape = off[1];
  ASSERT_NE(ProgramNear(log, escape, false), 127) << "a song going on would not show here";
  // Silence in the menu; the next level starts with the song's first event.
  ASSERT_GT(log.size(), escape + 48);
  EXPECT_GE(log[escape + 48].retrace, 1000u);
  EXPECT_EQ(ProgramNear(log, escape, true), 0);
}

TEST(MusicRun, GameOverSilencesEveryChannelThenSoundsItsNote) {
  MusicRun run(kTrap);
  ASSERT_EQ(run.Run({"--frames", "6000", "--midi-capture", "all.mid"}, kStartLevelOne), 0)
      << run.err.str();
  std::vector<int> bytes;
  for (const LoggedByte& b : run.Log()) bytes.push_back(b.byte);

  Bytes all_notes_off;
  for (int channel = 0; channel < 16; ++channel)
    all_notes_off.insert(all_notes_off.end(), {0xB0 + channel, 123, 0});
  Bytes game_over = all_notes_off;
  game_over.insert(game_over.end(), {207, 127, 159, 54, 54});
  const auto at = std::search(bytes.begin(), bytes.end(), game_over.begin(), game_over.end());
  ASSERT_NE(at, bytes.end()) << "no game-over sound in " << bytes.size() << " bytes";
  // Heard once: the menu that follows plays nothing.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 207), 1);

  // The capture holds the same messages, each with its status byte.
  const std::string capture = ReadFile(run.work.path() / "all.mid");
  EXPECT_EQ(capture.rfind("MThd", 0), 0u);
  EXPECT_TRUE(Contains(capture, {0xCF, 0x7F}));
  EXPECT_TRUE(Contains(capture, {0x9F, 0x36, 0x36}));
  EXPECT_TRUE(Contains(capture, {0xBF, 0x7B, 0x00}));

  // Without the interface the same game sends nothing at all.
  MusicRun silent(kTrap);
  ASSERT_EQ(silent.Run({"--frames", "6000", "--midi", "none"}, kStartLevelOne), 0)
      << silent.err.str();
  EXPECT_TRUE(silent.Log().empty());
}

TEST(MusicRun, TheProbeFindsTheInterfaceOnlyWhereTheGameLooks) {
  struct Case {
    std::vector<std::string> args;
    bool found;
  };
  const Case cases[] = {
      {{}, true},
      {{"--mpu-base", "300"}, true},
      {{"--mpu-base", "310"}, true},
      {{"--mpu-base", "340"}, false},
      {{"--mpu-base", "220"}, false},
      {{"--midi", "none"}, false},
      {{"--midi", "none", "--mpu-base", "300"}, false},
  };
  for (const Case& c : cases) {
    MusicRun run(kTrap);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--frames", "3", "--midi-capture", "all.mid"});
    ASSERT_EQ(run.Run(args), 0) << run.err.str();
    const auto log = run.Log();
    if (!c.found) {
      EXPECT_TRUE(log.empty()) << testing::PrintToString(c.args);
      // The capture is a complete file with nothing in it.
      EXPECT_FALSE(Contains(ReadFile(run.work.path() / "all.mid"), {0xB0}));
      continue;
    }
    // The probe's timing clock before its retrace wait, then All Notes Off after it.
    ASSERT_EQ(log.size(), 49u) << testing::PrintToString(c.args);
    EXPECT_EQ(log[0].retrace, 0u);
    EXPECT_EQ(log[0].byte, 0xF8);
    EXPECT_EQ(log[1].retrace, 1u);
    EXPECT_EQ(log[1].byte, 0xB0);
  }
}

TEST(MusicRun, ACaptureThatCannotBeCreatedEndsBeforeTheGame) {
  MusicRun run(kTrap);
  EXPECT_EQ(run.Run({"--midi-capture", "no/such/folder/all.mid"}), 2);
  EXPECT_NE(run.err.str().find("all.mid"), std::string::npos) << run.err.str();
  EXPECT_EQ(run.Log().size(), 0u);
}

TEST(MusicRun, SongsTheGameRefusesEndTheProgram) {
  struct Case {
    const char* name;
    std::string song;  // none: the file does not exist
    std::string console;
  };
  const Case cases[] = {
      {"missing", "", "Not a .MID file!\n"},
      {"wrong magic", "RIFF" + Header(1).substr(4) + Track(kEndOfTrack), "Not a .MID file!\n"},
      {"SMPTE division", Header(1, 0xE7) + Track(kEndOfTrack), "Neg not handled\n"},
      // Found at the first entry to the menu; the screen shows nothing new.
      {"no MTrk", Header(1) + "MTrx" + Track(kEndOfTrack).substr(4), ""},
      {"fewer tracks than counted", Header(2) + Track(kEndOfTrack), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicRun run(kCorridor);
    if (!c.song.empty())
      run.work.Write("song.mid", c.song);
    EXPECT_EQ(run.Run({"--frames", "2000", "song.mid"}, kStartLevelOne), 1);
    EXPECT_EQ(run.out.str(), c.console);
    const std::string err = run.err.str();
    const std::string lower = machine::LowerAscii(err);
    EXPECT_NE(lower.find("song.mid"), std::string::npos) << err;  // the file is named
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // A missing song is created, empty, as DOS did.
  MusicRun run(kCorridor);
  run.Run({"--frames", "10", "nosuch.mid"});
  bool created = false;
  for (const auto& entry : std::filesystem::directory_iterator(run.work.path())) {
    if (entry.path().filename() == "NOSUCH.MID" || entry.path().filename() == "nosuch.mid") {
      created = true;
      EXPECT_EQ(entry.file_size(), 0u);
    }
  }
  EXPECT_TRUE(created);
}

TEST(MusicRun, SongsTheGameMendsPlay) {
  // A track that runs into the end of the file ends there, and the song loops.
  MusicRun open_ended(kCorridor);
  open_ended.work.Write("song.mid", Header(1) + Track({0x00, 0xC0, 0x05}));
  ASSERT_EQ(open_ended.Run({"--frames", "800", "song.mid"}, kStartLevelOne), 0)
      << open_ended.err.str();
  const auto ticks = TicksPerRetrace(open_ended.Log());
  ASSERT_GT(ticks.size(), 100u);
  EXPECT_EQ(std::prev(ticks.end(), 2)->second, 32);  // one event a tick: a loop a tick

  // 66 tracks: the 66th is never read.
  std::string many = Header(66);
  for (int k = 0; k < 66; ++k) {
    Bytes events = {0x00, 0xC0, k, 0x60, 0xC1, k};
    events.insert(events.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    many += Track(events);
  }
  MusicRun crowded(kCorridor);
  crowded.work.Write("song.mid", many);
  ASSERT_EQ(crowded.Run({"--frames", "800", "song.mid"}, kStartLevelOne), 0) << crowded.err.str();
  std::vector<int> programs;
  const auto log = crowded.Log();
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i].byte == 0xC0)
      programs.push_back(log[i + 1].byte);
  }
  // Tracks 0..64 in order in the song's first tick, and so at every loop.
  ASSERT_GE(programs.size(), 65u * 2);
  for (std::size_t k = 0; k < 65; ++k) EXPECT_EQ(programs[k], static_cast<int>(k));
  EXPECT_EQ(*std::max_element(programs.begin(), programs.end()), 64);
}

}  // namespace

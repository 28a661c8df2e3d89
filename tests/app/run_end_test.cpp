// SPDX-License-Identifier: GPL-3.0-or-later
// However a run ends, what it writes is completed and the status says how it ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/run_program.hpp"
#include "tests/support/read_file.hpp"

namespace {

using app_test::Program;

using testing_support::ReadFile;

// A Standard MIDI File of one track whose length field says what follows and whose
// last event is End of Track.
void ExpectCompleteCapture(const std::filesystem::path& file) {
  const std::string bytes = ReadFile(file);
  ASSERT_GE(bytes.size(), 22u + 3u) << file;
  std::uint32_t length = 0;
  for (int i = 18; i < 22; ++i)
    length = (length << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
  EXPECT_EQ(length, bytes.size() - 22) << file;
  EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\xFF\x2F\x00", 3)) << file;
}

TEST(RunEnd, ASignalEndsTheGameCompletesItsFilesAndGivesTheStatusOfTheSignal) {
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    Program p;
    const auto capture = p.work.path() / "capture.mid";
    const auto log = p.work.path() / "bytes.log";
    const auto record = p.work.path() / "keys.rec";
    // The game sits in its menu until the signal comes (the frame limit only keeps a
    // broken build from running for ever).
    std::thread stopper([signal] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::kill(::getpid(), signal);
    });
    const int status =
        p.Run({"--headless", "--data", p.data.string(), "--frames", "100000000", "--midi-capture",
               capture.string(), "--midi-log", log.string(), "--record", record.string()});
    stopper.join();
    EXPECT_EQ(status, 128 + signal) << p.err.str();
    ExpectCompleteCapture(capture);
    const std::string bytes = ReadFile(log);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(ReadFile(record).rfind("seed ", 0), 0u);
    // The program's own handlers are gone with the run.
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

TEST(RunEnd, AMidiFileThatCannotBeWrittenFailsTheRun) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  const struct {
    const char* option;
    const char* line;
  } kCases[] = {
      {"--midi-log", "dravick2: cannot write the MIDI log /dev/full\n"},
      {"--midi-capture", "dravick2: cannot write the MIDI capture /dev/full\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    Program p;
    EXPECT_EQ(
        p.Run({"--headless", "--data", p.data.string(), "--frames", "200", c.option, "/dev/full"}),
        1);
    EXPECT_EQ(p.err.str(), c.line);
  }
}

TEST(RunEnd, TheCaptureIsCompleteAfterTheFrameLimitAndAFatalError) {
  Program p;
  // A copy of the game whose level file lacks level 1: "1" in the menu stops the game.
  const auto game = p.work.path() / "game";
  std::filesystem::copy(p.data, game, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(game / "levels");
  std::ofstream(game / "levels" / "Levels.txt", std::ios::trunc) << "no levels here\r\n";
  std::ofstream(p.work.path() / "one.rec") << "seed 1\n700 down 1\n705 up 1\n";
  const struct {
    std::vector<std::string> args;
    int status;
  } kCases[] = {
      {{"--frames", "300"}, 0},
      {{"--replay", "one.rec", "--frames", "5000"}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.front());
    const auto capture = p.work.path() / "capture.mid";
    std::vector<std::string> args = {"--headless", "--data", game.string(), "--midi-capture",
                                     capture.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(p.Run(args), c.status) << p.err.str();
    ExpectCompleteCapture(capture);
  }
}

}  // namespace

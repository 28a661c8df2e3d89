// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include "tests/machine/screen_text.hpp"
#include "tests/support/key_script.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using machine::ErrorCode;
using machine::Service;
using testing_support::KeyScript;
using testing_support::TempFolder;
using testing_support::TestMachine;

// The error inside a run of the program, as the game meets it: the key prompt waits where
// the run started.
int StatusOf(machine::Machine& m, ErrorCode code, Service where, std::string_view context) {
  // The lambda holds only the failing call, and RunUntilProgramEnd turns the ProgramEnd it throws
  // into the exit status that the tests compare.
  auto fail = [&] { m.FatalError(code, where, context); };
  return machine::RunUntilProgramEnd(m, fail);
}

// TestMachine never waits at the prompt; these tests need a machine that does.
struct WaitingMachine {
  // The config is taken by value and completed inside the initialiser of m, so the caller's copy
  // never holds pointers into this object.
  explicit WaitingMachine(machine::MachineConfig config = {})
      : m(host, [&] {
          config.console = &console;
          config.diagnostics = &diagnostics;
          config.fatal_error_waits_for_key = true;
          return config;
        }()) {}
  // Members are built in declaration order, so host and both streams must stay above m, whose
  // initialiser takes the host and the streams' addresses. They also outlive m when the object is
  // destroyed.
  host::HeadlessHost host;
  std::ostringstream console, diagnostics;
  machine::Machine m;
};

TEST(FatalError, PrintsTheRunTimeErrorOnTheStartUpScreenAndEndsWithStatus1) {
  TempFolder game;
  game.Write("music/windmill.mid", "MThd");
  machine::MachineConfig config;
  config.game_folder = game.path();
  TestMachine t(config);
  const machine::FileHandle song = t.m->files().OpenByteFile("music\\windmill.mid");

  EXPECT_EQ(StatusOf(*t.m, ErrorCode::kPathNotFound, Service::kOpenByteFile, "/x/levels"), 1);
  // The terminal gets the message with its address, while the context, here /x/levels, appears
  // only in brackets on the diagnostics line.
  EXPECT_EQ(t.console.str(), "\nPath not found in module DRAVICK2 at address " +
                                 machine::FatalErrorAddress(Service::kOpenByteFile) + "\n");
  EXPECT_EQ(t.diagnostics.str(), "dravick2: Path not found (/x/levels)\n");
  // The song was open when the error came. An empty host path is what a closed handle gives, so
  // the stop has closed it.
  EXPECT_EQ(t.m->files().HostPathOf(song), "");
}

TEST(FatalError, AddressesAreUpperCaseHexAndDifferPerService) {
  EXPECT_EQ(machine::FatalErrorAddress(Service::kSetMode), "1C2A:00A0");
  EXPECT_EQ(machine::FatalErrorAddress(Service::kCloseFile), "1C2A:03A0");
  EXPECT_NE(machine::FatalErrorAddress(Service::kPutImage),
            machine::FatalErrorAddress(Service::kGetImage));
}

TEST(FatalError, WaitsForOneKeyTypedAfterThePrompt) {
  WaitingMachine w;
  // The clock is at retrace 5 before the error is raised, so this key is already waiting by then.
  // Neither it nor the one at retrace 8 may count as the answer.
  KeyScript(w.host, 1).Type("a");      // waiting before the error
  KeyScript(w.host, 8).Type("b");      // typed during the brief pause
  KeyScript(w.host, 40).Tap("Space");  // the answer
  while (w.m.clock().RetraceCount() < 5) w.m.clock().AdvanceToNextRetraceStart();

  EXPECT_EQ(StatusOf(w.m, ErrorCode::kIllegalFunctionCall, Service::kPutImage, ""), 1);
  // Ending at 40 proves that only Space answered. Had an earlier key been accepted, the run would
  // have stopped long before.
  EXPECT_EQ(w.host.LastRetrace(), 40u);
  EXPECT_EQ(w.console.str(), "\nIllegal function call in module DRAVICK2 at address " +
                                 machine::FatalErrorAddress(Service::kPutImage) +
                                 "\n\nHit any key to return to system\n");
  EXPECT_EQ(w.diagnostics.str(), "dravick2: Illegal function call\n");
  EXPECT_TRUE(w.m.keyboard().Empty()) << "the answer is taken, not left for anyone";
}

TEST(FatalError, TheFrameLimitOrAClosedWindowDuringThePromptStillEndsWithStatus1) {
  machine::MachineConfig config;
  // No key is ever scheduled here, so nothing but the limit can end the wait. The status must
  // still be the error's 1.
  config.frame_limit = 20;
  WaitingMachine limited(config);
  EXPECT_EQ(StatusOf(limited.m, ErrorCode::kBadFileName, Service::kOpenByteFile, "\"a+b\""), 1);
  EXPECT_EQ(limited.diagnostics.str(), "dravick2: Bad file name (\"a+b\")\n");

  WaitingMachine closed;
  closed.host.Schedule(30, {machine::HostEvent::Kind::Quit, 0, 0});
  EXPECT_EQ(StatusOf(closed.m, ErrorCode::kPathNotFound, Service::kOpenByteFile, ""), 1);
  EXPECT_EQ(closed.host.LastRetrace(), 30u);
}

TEST(FatalError, OnTheGraphicsScreenTheMessageFollowsTheTextCursor) {
  WaitingMachine w;
  w.m.display().SetMode(machine::VideoMode::k320x200x256);
  // Text starts at column 7, which is why row 5 reads back with six blanks before the word.
  w.m.text().LocateText(5, 7);
  w.m.text().PrintText("Level", false);
  KeyScript(w.host, 20).Tap("Return");
  EXPECT_EQ(StatusOf(w.m, ErrorCode::kPathNotFound, Service::kOpenByteFile, ""), 1);
  using testing_support::ScreenRowTrimmed;
  EXPECT_EQ(ScreenRowTrimmed(w.m, 5), "      Level");
  // The row is 40 characters wide, so the message breaks inside "address" after "add" and goes on
  // in row 7.
  EXPECT_EQ(ScreenRowTrimmed(w.m, 6), "Path not found in module DRAVICK2 at add");
  EXPECT_EQ(ScreenRowTrimmed(w.m, 7), "ress 1C2A:02E0");
  EXPECT_EQ(ScreenRowTrimmed(w.m, 8), "");
  EXPECT_EQ(ScreenRowTrimmed(w.m, 9), "Hit any key to return to system");
  EXPECT_EQ(w.m.text().Row(), 10);
  EXPECT_EQ(w.console.str(), "") << "nothing goes to the terminal once a mode is set";
}

}  // namespace

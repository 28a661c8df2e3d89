// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "gfx/retrace.hpp"
#include "tests/support/program_end.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using testing_support::TestMachine;

// Checks how the machine's clock moves from retrace to retrace: by waiting, by reading the status
// port and by idle polling, at the frame rate of the mode in use and up to a frame limit. Each
// test builds its own machine, so its count starts at 0. The expected times add up frame periods
// plus one retrace length, because a wait returns once the retrace is over.
TEST(RetraceClock, EachWaitTakesExactlyOneFrameAndEndsAfterTheRetrace) {
  TestMachine t;
  machine::Machine& m = *t.m;
  for (std::uint64_t n = 1; n <= 5; ++n) {
    gfx::WaitRetrace(m);
    EXPECT_EQ(m.clock().RetraceCount(), n);
    EXPECT_FALSE(m.clock().InRetrace());
    EXPECT_EQ(m.clock().Now(),
              n * machine::kTiming70Hz.frame_period + machine::kTiming70Hz.retrace_length);
  }
}

// 640x480 refreshes at 59.94 Hz: the frame after the mode set takes its timing, and
// the 320x200 mode brings 70.086 Hz back.
TEST(RetraceClock, EachModeKeepsItsOwnFrameRateFromTheNextFrameOn) {
  TestMachine t;
  machine::Machine& m = *t.m;
  constexpr machine::MachineTime k70 = machine::kTiming70Hz.frame_period;
  constexpr machine::MachineTime k60 = machine::kTiming60Hz.frame_period;
  constexpr machine::MachineTime kRetrace = machine::kTiming70Hz.retrace_length;
  gfx::WaitRetrace(m);
  m.display().SetMode(machine::VideoMode::k640x480x16);  // in frame 1, begun at 70 Hz
  gfx::WaitRetrace(m);
  gfx::WaitRetrace(m);
  // Retraces 1 and 2 each end a 70 Hz frame, as the mode set falls inside the second one; retrace
  // 3 ends the first 60 Hz frame.
  EXPECT_EQ(m.clock().Now(), 2 * k70 + k60 + kRetrace);
  m.display().SetMode(machine::VideoMode::k320x200x256);
  gfx::WaitRetrace(m);
  gfx::WaitRetrace(m);
  // The running frame keeps its rate again: retrace 4 ends a 60 Hz frame and retrace 5 the first
  // 70 Hz one.
  EXPECT_EQ(m.clock().Now(), 2 * k70 + 2 * k60 + k70 + kRetrace);
}

TEST(RetraceClock, StatusPortAlternatesAndNeverRepeatsItsAnswer) {
  TestMachine t;
  machine::Machine& m = *t.m;
  std::uint8_t previous = m.In(0x3DA) & 8;
  for (int i = 0; i < 100; ++i) {
    const std::uint8_t bit = m.In(0x3DA) & 8;
    EXPECT_NE(bit, previous);
    previous = bit;
  }
  EXPECT_EQ(m.clock().RetraceCount(), 51u);  // the first read already waited for one
}

TEST(RetraceClock, IdlePollsMoveTheClockToTheNextRetraceStart) {
  TestMachine t;
  machine::Machine& m = *t.m;
  // Polls up to the limit leave the clock alone; it takes one more to move it.
  for (int i = 0; i < machine::Machine::kIdlePollLimit; ++i) m.NoteIdlePoll();
  EXPECT_EQ(m.clock().RetraceCount(), 0u);
  m.NoteIdlePoll();
  EXPECT_EQ(m.clock().RetraceCount(), 1u);
  EXPECT_TRUE(m.clock().InRetrace());
}

TEST(RetraceClock, FrameLimitEndsTheProgramAtTheNextRetrace) {
  machine::MachineConfig config;
  config.frame_limit = 3;
  TestMachine t(config);
  for (int i = 0; i < 3; ++i) gfx::WaitRetrace(*t.m);
  EXPECT_EQ(testing_support::EndStatus([&] { gfx::WaitRetrace(*t.m); }), 0)
      << "the fourth retrace should end the program";
  // The program ends before the host gets the fourth retrace.
  EXPECT_EQ(t.host.LastRetrace(), 3u);
}

}  // namespace

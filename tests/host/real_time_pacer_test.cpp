// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/real_time_pacer.hpp"

#include <gtest/gtest.h>

namespace {

using host::RealTimePacer;
using std::chrono::milliseconds;

TEST(RealTimePacer, MachineTimeFallsDueAtTheDotClocksPace) {
  const auto start = RealTimePacer::Clock::now();
  RealTimePacer pacer;
  pacer.Start(start);
  // One second of dots, and 70 frames of 800 x 449 dots (about 998.77 ms).
  EXPECT_EQ(pacer.DueAt(machine::kDotClockHz, start), start + std::chrono::seconds(1));
  const auto seventy = pacer.DueAt(70 * machine::kTiming70Hz.frame_period, start);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(seventy - start).count(),
            998'768);
}

TEST(RealTimePacer, AGameFarBehindIsTakenUpFromNowInsteadOfRacing) {
  const auto start = RealTimePacer::Clock::now();
  RealTimePacer pacer;
  pacer.Start(start);
  const machine::MachineTime frame = machine::kTiming70Hz.frame_period;
  // A little late: the frame is still due when it was, so the game catches up.
  const auto slightly_late = start + milliseconds(40);
  EXPECT_EQ(pacer.DueAt(frame, slightly_late), start + RealTimePacer::Elapsed(frame));
  // Suspended for a second: due now, and the following frames follow on from now.
  const auto resumed = start + milliseconds(1000);
  EXPECT_EQ(pacer.DueAt(2 * frame, resumed), resumed);
  EXPECT_EQ(pacer.DueAt(3 * frame, resumed), resumed + RealTimePacer::Elapsed(frame));
}

}  // namespace

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's game clock, held and closed from another thread as the window does.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/clock_gate.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using host::ClockGate;
using std::chrono::milliseconds;
constexpr machine::MachineTime kFrame = machine::kTiming70Hz.frame_period;

TEST(ClockGate, AHeldClockStandsAndGoesOnFromWhereItStood) {
  ClockGate gate;
  const auto start = ClockGate::Clock::now();
  gate.Start(start);
  gate.Hold(true);
  EXPECT_TRUE(gate.Held());
  std::atomic<bool> first_due{false};
  std::thread game([&] {
    gate.WaitUntil(kFrame);
    first_due = true;
  });
  std::this_thread::sleep_for(milliseconds(150));
  EXPECT_FALSE(first_due) << "the clock went on while held";
  const auto released = ClockGate::Clock::now();
  gate.Hold(false);
  game.join();
  // The time held is taken out of the wall clock's lead: the second frame falls due about
  // two frames after the hold ended (less the moment the game's thread took to start
  // waiting), not at once as the wall clock alone would have it.
  gate.WaitUntil(2 * kFrame);
  EXPECT_GE(ClockGate::Clock::now() - released, milliseconds(10));
}

TEST(ClockGate, ClosingEndsEveryWaitHeldOrNot) {
  for (const bool held : {false, true}) {
    ClockGate gate;
    gate.Start(ClockGate::Clock::now());
    gate.Hold(held);
    std::thread game([&] { gate.WaitUntil(1000 * machine::kDotClockHz); });  // 1000 s away
    std::this_thread::sleep_for(milliseconds(20));
    gate.Close();
    game.join();
    // And once closed no frame waits any more (this one would be due in half an hour).
    gate.WaitUntil(2000 * machine::kDotClockHz);
  }
}

}  // namespace
#endif

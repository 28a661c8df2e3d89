// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>

#include "host/sdl/real_time_pacer.hpp"
#include "machine/clock.hpp"

namespace host {

// The machine clock of the window's game thread, tied to the wall clock. The window's
// thread holds it (the pause: the clock stands, and the time held is taken out of the
// wall clock's lead, once) and closes it (the window has gone: the game's last frames
// need no pacing, every wait returns at once).
class ClockGate {
 public:
  using Clock = RealTimePacer::Clock;

  // Machine time 0 is `now`.
  void Start(Clock::time_point now);
  // Game thread: sleeps until `time` is due, for as long as the clock is held, or until
  // the gate is closed.
  void WaitUntil(machine::MachineTime time);

  // Any thread.
  void Hold(bool held);
  bool Held();
  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool closed_ = false;
  RealTimePacer pacer_;  // game thread, under the mutex
};

}  // namespace host

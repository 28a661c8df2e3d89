// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "machine/clock.hpp"

namespace host {

// Ties the machine clock to the wall clock for a host that shows the game as it runs.
// When the game falls further behind than a few frames (the process was stopped, the
// laptop slept), the machine clock is taken up from now instead of racing to catch up.
class RealTimePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr machine::MachineTime kMaxLag = 4 * machine::kTiming70Hz.frame_period;

  // Machine time 0 is `now`.
  void Start(Clock::time_point now) { origin_ = now; }
  // The wall-clock moment at which machine time `time` is due.
  Clock::time_point DueAt(machine::MachineTime time, Clock::time_point now);

  // The machine clock stood still for `pause`: every later time is due that much later.
  void Delay(Clock::duration pause) { origin_ += pause; }

  static Clock::duration Elapsed(machine::MachineTime time);

 private:
  Clock::time_point origin_{};
};

}  // namespace host

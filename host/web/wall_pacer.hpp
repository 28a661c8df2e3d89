// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine/host.hpp"

namespace host::web {

// Ties the machine clock to the page's clock (milliseconds, performance.now()). A machine
// that falls further behind than a few frames (a hidden tab gets no animation frames, a
// stalled page) is put back on the clock rather than racing to catch up.
class WallPacer {
 public:
  static constexpr double kMaxBehindMs = 100;  // seven frames of the 70 Hz mode

  // The page time at which machine time `time` falls due; the first call ties them.
  double DueAt(machine::MachineTime time, double now_ms);
  // The machine clock stood still for `ms` (the pause): every later time is due that
  // much later, and the clock goes on from where it stood.
  void Delay(double ms) { origin_ms_ += ms; }
  int Resyncs() const { return resyncs_; }

 private:
  bool tied_ = false;
  machine::MachineTime origin_time_ = 0;
  double origin_ms_ = 0;
  int resyncs_ = 0;
};

}  // namespace host::web

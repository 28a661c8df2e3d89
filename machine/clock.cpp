// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/clock.hpp"

#include "machine/machine.hpp"

namespace machine {

RetraceClock::RetraceClock(Machine& machine)
    : machine_(machine), next_start_(kTiming70Hz.frame_period) {}

bool RetraceClock::InRetrace() const {
  // The count keeps time 0 out of a retrace, since current_start_ is also 0 before the first one.
  return retraces_ > 0 && now_ < current_start_ + timing_.retrace_length;
}

void RetraceClock::AdvanceTo(MachineTime time) {
  while (next_start_ <= time) {
    // Taken before next_start_ moves on, so a timing set in mid-frame leaves that frame's length
    // alone.
    timing_ = pending_timing_;
    now_ = next_start_;
    current_start_ = next_start_;
    next_start_ += timing_.frame_period;
    ++retraces_;
    machine_.OnRetraceStart(retraces_, now_);
  }
  // A `time` already past changes nothing.
  if (time > now_)
    now_ = time;
}

void RetraceClock::AdvanceToNextEdge() {
  if (InRetrace()) {
    AdvanceTo(current_start_ + timing_.retrace_length);
  } else {
    AdvanceToNextRetraceStart();
  }
}

}  // namespace machine

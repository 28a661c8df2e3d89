// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/clock_gate.hpp"

namespace host {

// Paces the game thread by sleeping on a condition variable until the pacer's due time, while Hold
// and Close change flags under the same mutex and wake it.
void ClockGate::Start(Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  pacer_.Start(now);
}

void ClockGate::WaitUntil(machine::MachineTime time) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (closed_)
      return;
    if (held_) {
      const auto since = Clock::now();
      changed_.wait(lock, [this] { return closed_ || !held_; });
      // A hold of 2 s shifts the pacer by 2 s; the loop then works out the due time afresh.
      pacer_.Delay(Clock::now() - since);
      continue;
    }
    const auto due = pacer_.DueAt(time, Clock::now());
    if (!changed_.wait_until(lock, due, [this] { return closed_ || held_; }))
      return;  // due
  }
}

void ClockGate::Hold(bool held) {
  const std::lock_guard lock(mutex_);
  held_ = held;
  changed_.notify_all();
}

bool ClockGate::Held() {
  const std::lock_guard lock(mutex_);
  return held_;
}

void ClockGate::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

}  // namespace host

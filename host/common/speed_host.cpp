// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/speed_host.hpp"

#include <algorithm>

namespace host {

// `own_` is declared before the other two members and so is set first, which lets `requested_`
// point at it and `speed_` load the clamped value.
SpeedHost::SpeedHost(machine::Host& inner, int percent)
    : ForwardingHost(inner),
      own_(std::clamp(percent, kSlowestSpeed, kFullSpeed)),
      requested_(&own_),
      speed_(own_.load()) {}

SpeedHost::SpeedHost(machine::Host& inner, std::atomic<int>& requested)
    : ForwardingHost(inner),
      requested_(&requested),
      speed_(std::clamp(requested.load(), kSlowestSpeed, kFullSpeed)) {}

machine::MachineTime SpeedHost::HostTime(machine::MachineTime time) const {
  // Up to the anchor, times shift one for one and stop at 0: with anchor 1000 at host time 1500,
  // 900 gives 1400.
  if (time <= anchor_)
    return host_anchor_ - std::min(host_anchor_, anchor_ - time);
  const machine::MachineTime span = time - anchor_;
  // At speed 70 a span of 1000 gives 14 * 100 + 20 * 100 / 70 = 1428, the same as 1000 * 100 / 70.
  const auto speed = static_cast<machine::MachineTime>(speed_);
  // Split so that even a run of days cannot overflow the product.
  return host_anchor_ + span / speed * kFullSpeed + span % speed * kFullSpeed / speed;
}

machine::HostTurn SpeedHost::WaitUntil(machine::MachineTime time) {
  const int wanted =
      std::clamp(requested_->load(std::memory_order_relaxed), kSlowestSpeed, kFullSpeed);
  if (wanted != speed_) {
    // The new speed starts here; everything before it keeps the times it was given.
    host_anchor_ = HostTime(time);
    // Moved only after HostTime has used the old anchor and speed; moved earlier, the host time
    // would fall back to the previous anchor's.
    anchor_ = time;
    speed_ = wanted;
  }
  return inner().WaitUntil(HostTime(time));
}

void SpeedHost::FrameTaken(const machine::FrameView& frame) {
  machine::FrameView view = frame;
  view.time = HostTime(frame.time);
  inner().FrameTaken(view);
}

void SpeedHost::SendMidi(const machine::MidiMessage& message) {
  machine::MidiMessage stretched = message;
  stretched.time = HostTime(message.time);
  inner().SendMidi(stretched);
}

}  // namespace host

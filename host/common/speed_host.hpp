// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "host/common/forwarding_host.hpp"
#include "host/common/game_speed.hpp"

namespace host {

// Runs the game slower than the VGA's pace for the hosts behind it: every machine time it
// passes on (the retraces' times, the MIDI messages' stamps) is stretched by 100 / speed,
// so a real-time host waits longer for each retrace and the music, which the synthesiser
// places by those stamps, slows with the game. The machine itself never sees a change:
// it takes the same frames and the same key events at the same retraces.
class SpeedHost : public ForwardingHost {
 public:
  SpeedHost(machine::Host& inner, int percent);
  // The speed is read from `requested` at each retrace: the window's keys change it.
  SpeedHost(machine::Host& inner, std::atomic<int>& requested);

  // From any thread; takes effect at the next retrace.
  void RequestSpeed(int percent) { requested_->store(percent, std::memory_order_relaxed); }
  int Speed() const { return requested_->load(std::memory_order_relaxed); }

  // The time the hosts behind this one see for machine time `time`.
  machine::MachineTime HostTime(machine::MachineTime time) const;

  machine::HostTurn WaitUntil(machine::MachineTime time) override;
  void FrameTaken(const machine::FrameView& frame) override;
  void SendMidi(const machine::MidiMessage& message) override;

 private:
  std::atomic<int> own_{kFullSpeed};
  std::atomic<int>* requested_;
  int speed_;
  // Machine time `anchor_` is host time `host_anchor_`; later times run at `speed_`.
  machine::MachineTime anchor_ = 0, host_anchor_ = 0;
};

}  // namespace host

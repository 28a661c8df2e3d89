// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "machine/host.hpp"

namespace host {

// The host for tests and replays: no window, no sound, a clock that runs as fast as
// the game asks it to. Frames and MIDI messages go to optional observers; nothing is
// kept, so a long run costs no more memory than a short one.
class HeadlessHost : public machine::Host {
 public:
  using FrameObserver = std::function<void(const machine::FrameView&)>;
  using MidiObserver = std::function<void(const machine::MidiMessage&)>;

  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView& frame) override;
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;
  void SendMidi(const machine::MidiMessage& message) override;
  void Beep() override { ++beeps_; }

  void OnFrame(FrameObserver observer) { on_frame_ = std::move(observer); }
  void OnMidi(MidiObserver observer) { on_midi_ = std::move(observer); }
  // Queues an event to take effect at the start of `retrace`.
  void Schedule(std::uint64_t retrace, machine::HostEvent event);

  int Beeps() const { return beeps_; }
  std::uint64_t LastRetrace() const { return last_retrace_; }

 private:
  FrameObserver on_frame_;
  MidiObserver on_midi_;
  std::vector<std::pair<std::uint64_t, machine::HostEvent>> scheduled_;
  int beeps_ = 0;
  std::uint64_t last_retrace_ = 0;
};

}  // namespace host

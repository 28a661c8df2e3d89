// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "machine/host.hpp"

namespace host {

// A host that stands in front of another and passes every call on to it: the base for
// the hosts that watch or change one kind of call and leave the rest alone.
class ForwardingHost : public machine::Host {
 public:
  explicit ForwardingHost(machine::Host& inner) : inner_(inner) {}

  machine::HostTurn WaitUntil(machine::MachineTime time) override { return inner_.WaitUntil(time); }
  void FrameTaken(const machine::FrameView& frame) override { inner_.FrameTaken(frame); }
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override {
    inner_.TakeEvents(retrace, out);
  }
  void SendMidi(const machine::MidiMessage& message) override { inner_.SendMidi(message); }
  void Beep() override { inner_.Beep(); }
  void TextWritten(const machine::TextEvent& event) override { inner_.TextWritten(event); }

 protected:
  machine::Host& inner() { return inner_; }

 private:
  machine::Host& inner_;
};

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/targets/fuzz_targets.hpp"
#include "machine/host.hpp"
#include "machine/machine.hpp"
#include "rig/headless_run.hpp"

namespace fuzz_targets {

// A headless host that keeps nothing: frames are only counted and MIDI messages dropped, so no
// input can make it grow. Key events wait for their retrace.
class FuzzHost : public machine::Host {
 public:
  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView& frame) override { last_retrace_ = frame.retrace; }
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;
  void SendMidi(const machine::MidiMessage&) override {}
  void Beep() override { ++beeps_; }

  // Events must be scheduled in order of their retraces.
  void Schedule(std::uint64_t retrace, machine::HostEvent event);
  std::uint64_t LastScheduled() const { return events_.empty() ? 0 : events_.back().first; }
  std::uint64_t LastRetrace() const { return last_retrace_; }
  int Beeps() const { return beeps_; }

 private:
  std::vector<std::pair<std::uint64_t, machine::HostEvent>> events_;
  std::size_t next_ = 0;
  std::uint64_t last_retrace_ = 0;
  int beeps_ = 0;
};

// A fresh PC for one input, its console and stderr kept in memory.
class InputMachine {
 public:
  // A host that stands between the machine and the input's own host (a replayer).
  using HostWrapper = std::function<std::unique_ptr<machine::Host>(machine::Host& inner)>;

  // The program ends at the start of retrace `frame_limit` + 1, if one is given.
  InputMachine(const Workspace& workspace, std::optional<std::uint64_t> frame_limit,
               std::string command_line_tail = {}, const HostWrapper& wrap = {});

  FuzzHost& host() { return host_; }
  machine::Machine& m() { return *run_->m; }

  // Runs `body` until it returns or the program ends.
  Outcome Run(const std::function<void(machine::Machine&)>& body);

 private:
  FuzzHost host_;
  std::unique_ptr<machine::Host> wrapper_;
  std::optional<rig::HeadlessMachine> run_;
};

// Takes an input apart: single bytes from the front (0 once it is spent), then the rest.
class InputReader {
 public:
  explicit InputReader(Input input) : input_(input) {}
  std::uint8_t Byte() {
    if (at_ >= input_.size())
      return 0;
    return input_[at_++];
  }
  bool Empty() const { return at_ >= input_.size(); }
  Input Rest() const { return input_.subspan(std::min(at_, input_.size())); }

 private:
  Input input_;
  std::size_t at_ = 0;
};

// A small generator for key timings drawn from one input byte, so an input replays alike.
class KeyDice {
 public:
  explicit KeyDice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  int Below(int n) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state_;
};

}  // namespace fuzz_targets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/forwarding_host.hpp"
#include "host/common/overlay_text.hpp"
#include "host/common/race_timer.hpp"

namespace host {

// Keeps the racer's timer from what passes it on the way to the real host, and puts the
// run's time and each level's split into the overlay. Changes nothing that passes.
class TimerHost : public ForwardingHost {
 public:
  TimerHost(machine::Host& inner, OverlayText& overlay)
      : ForwardingHost(inner), overlay_(overlay) {}

  void FrameTaken(const machine::FrameView& frame) override;
  void TextWritten(const machine::TextEvent& event) override;

  const RaceTimer& Timer() const { return timer_; }
  std::uint64_t LastRetrace() const { return retrace_; }

  // The overlay's lines at `retrace`: "T 1234  0:17.60", then "L1 0:18.97" for each split.
  static std::vector<std::string> Lines(const RaceTimer& timer, std::uint64_t retrace);

 private:
  OverlayText& overlay_;
  RaceTimer timer_;
  std::uint64_t retrace_ = 0;
};

}  // namespace host

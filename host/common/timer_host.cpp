// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/timer_host.hpp"

namespace host {

std::vector<std::string> TimerHost::Lines(const RaceTimer& timer, std::uint64_t retrace) {
  const std::uint64_t elapsed = timer.Elapsed(retrace);
  std::vector<std::string> lines = {std::to_string(elapsed) + "  " + RaceTime(elapsed)};
  for (const RaceTimer::Split& split : timer.Splits()) {
    lines.push_back("L" + std::to_string(split.level) + " " + RaceTime(split.retraces));
  }
  return lines;
}

void TimerHost::FrameTaken(const machine::FrameView& frame) {
  // Kept for TextWritten too, which times each text by the last frame taken; text before the first
  // frame counts as retrace 0.
  retrace_ = frame.retrace;
  // Set before the frame goes on, so the overlay already holds this retrace's lines when the inner
  // host gets it.
  overlay_.SetTimer(Lines(timer_, retrace_));
  inner().FrameTaken(frame);
}

void TimerHost::TextWritten(const machine::TextEvent& event) {
  timer_.Take(event, retrace_);
  inner().TextWritten(event);
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// The lines the window (or the page) shows over the picture's top-right corner, never in a
// frame: the racer's timer and, for a moment, a notice such as the new speed. Written on
// the game's thread or the window's, read by the window's each time it draws.
class OverlayText {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kNoticeTime = std::chrono::seconds(2);

  void SetTimer(std::vector<std::string> lines);
  void Notice(std::string line, Clock::time_point now = Clock::now());

  // What shows at `now`: the notice while it lasts, then the timer's lines. `version`
  // changes whenever that does, so a window redraws only then.
  struct Shown {
    std::vector<std::string> lines;
    std::uint64_t version = 0;
  };
  Shown At(Clock::time_point now = Clock::now()) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> timer_;
  std::string notice_;
  Clock::time_point notice_until_{};
  std::uint64_t version_ = 0;
};

}  // namespace host

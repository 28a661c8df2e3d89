// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

namespace bench {

// Watches the X display of $DISPLAY for a new top-level window and tells when something
// is first drawn in it (the DAMAGE extension): what a player sees as the window's first
// picture. Made before the program starts, so that no window is missed.
class WindowWatch {
 public:
  using Clock = std::chrono::steady_clock;

  WindowWatch();  // throws std::runtime_error without a display or DAMAGE
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // The moment of the first drawing in the next window created, or nothing by `limit`.
  std::optional<Clock::time_point> FirstDrawing(Clock::time_point limit);

 private:
  struct State;
  State* state_;
};

}  // namespace bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/pad_keys.hpp"
#include "machine/host.hpp"

namespace host::web {

// A game controller as the page reads it through the Gamepad API once per animation
// frame (standard mapping only): its buttons held and its left stick.
struct PadReading {
  std::uint32_t buttons = 0;  // bit i: the standard layout's button i is held
  double x = 0, y = 0;        // the left stick, -1 to 1, y down
};

// The page's controller as PC keys, the way the window takes its own
// (host/common/pad_keys.hpp).
class PagePad {
 public:
  // The reading against the last: the game's key events go to `out`; returns the
  // actions asked by buttons that went down, in the layout's order. While `paused`,
  // buttons and the stick press nothing (the actions' buttons aside); what they let go
  // still goes up, so nothing stays held after the pause.
  std::vector<HostAction> Read(const Controls& controls, const PadReading& reading, bool paused,
                               std::vector<machine::HostEvent>& out);
  // The controller went away, or every key is let go: what it held goes up.
  void LetGo(std::vector<machine::HostEvent>& out);

 private:
  static constexpr int kPad = 0;  // the page reads one controller: the first of standard mapping

  std::uint32_t buttons_ = 0;
  PadKeys keys_;
};

}  // namespace host::web

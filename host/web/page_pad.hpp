// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/common/controls.hpp"
#include "machine/host.hpp"

namespace host::web {

// A game controller as the page reads it through the Gamepad API once per animation
// frame (standard mapping only): its buttons held and its left stick.
struct PadReading {
  std::uint32_t buttons = 0;  // bit i: the standard layout's button i is held
  double x = 0, y = 0;        // the left stick, -1 to 1, y down
};

// The page's controllers as PC keys, as the window takes its own: each button as the
// player's controls map it (a button of a host action asks for that instead), the left
// stick as the arrows, pressed past half-way and let go under a quarter. A PC key held
// by several (the d-pad's Up and the stick pushed up) goes up when the last lets go.
class PagePad {
 public:
  // How far the stick must lean to press an arrow, and come back to let it go: the
  // window's 16000 and 8000 of 32767.
  static constexpr double kStickPress = 16000.0 / 32767, kStickRelease = 8000.0 / 32767;

  // The reading against the last: the game's key events go to `out`; returns the
  // actions asked by buttons that went down, in the layout's order. While `paused`,
  // buttons and the stick press nothing (the actions' buttons aside); what they let go
  // still goes up, so nothing stays held after the pause.
  std::vector<HostAction> Read(const Controls& controls, const PadReading& reading, bool paused,
                               std::vector<machine::HostEvent>& out);
  // The controller went away, or every key is let go: what it held goes up.
  void LetGo(std::vector<machine::HostEvent>& out);

 private:
  // A source is a button's index, or one of the stick's four directions.
  static constexpr int kStickLeft = 100, kStickRight = 101, kStickUp = 102, kStickDown = 103;

  void Press(int source, machine::KeyId key, std::vector<machine::HostEvent>& out);
  void Release(int source, std::vector<machine::HostEvent>& out);
  void Axis(double value, int negative, int positive, bool paused,
            std::vector<machine::HostEvent>& out);

  std::uint32_t buttons_ = 0;
  std::map<int, machine::KeyId> pressed_;
  std::map<machine::KeyId, int> holders_;
};

}  // namespace host::web

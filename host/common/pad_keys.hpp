// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/pad_button.hpp"
#include "machine/host.hpp"

namespace host {

// The PC keys the game controllers hold, as the window's (host/sdl/pad_input.hpp) and the
// page's (host/web/page_pad.hpp) take them: each button as the player's controls map it
// (a button of a host action asks for that instead, and so does one mapped to the pause),
// the left stick as the arrows. A PC key held by several (the d-pad's Up and the stick
// pushed up) goes up when the last lets go. While paused, buttons and the stick press
// nothing; what they let go still goes up, so nothing stays held after the pause.
class PadKeys {
 public:
  // How far the stick must lean (-1 to 1) to press an arrow, and come back to let it go.
  static constexpr double kStickPress = 16000.0 / 32767, kStickRelease = 8000.0 / 32767;
  enum class Axis { kX, kY };  // kY leans down

  // Button `button` of controller `pad` went down: the action it asks for, or kNone
  // when it pressed its key (or nothing).
  HostAction ButtonDown(const Controls& controls, int pad, PadButton button, bool paused,
                        std::vector<machine::HostEvent>& out);
  void ButtonUp(int pad, PadButton button, std::vector<machine::HostEvent>& out);
  // One axis of controller `pad`'s left stick, now leaning `lean`.
  void Stick(int pad, Axis axis, double lean, bool paused, std::vector<machine::HostEvent>& out);
  // Controller `pad` went away: what it held goes up.
  void LetGo(int pad, std::vector<machine::HostEvent>& out);

 private:
  // A button, or one of the stick's four directions, of one controller.
  using Source = std::pair<int, int>;
  static constexpr int kStickLeft = 100, kStickRight = 101, kStickUp = 102, kStickDown = 103;

  void Press(Source source, machine::KeyId key, std::vector<machine::HostEvent>& out);
  void Release(Source source, std::vector<machine::HostEvent>& out);

  std::map<Source, machine::KeyId> pressed_;
  std::map<machine::KeyId, int> holders_;
};

}  // namespace host

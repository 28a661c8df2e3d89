// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "machine/keys.hpp"

namespace host {

// A game controller's buttons, in the order and with the names of SDL's game controller
// API (the settings file's `pad-a`, `pad-dpup`, ...).
enum class PadButton : int {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kMisc1,
  kPaddle1,
  kPaddle2,
  kPaddle3,
  kPaddle4,
  kTouchpad,
};
inline constexpr std::size_t kPadButtons = 21;
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);  // without regard to case

// What the player's keys and pad do. Each host key and pad button stands for a PC key,
// the one the game then reads and a recording holds; the PC's Pause key stands for the
// host's pause (the game never sees it), and no key (0) for nothing.
struct Controls {
  using Target = machine::KeyId;
  static constexpr Target kNothing = 0;
  static constexpr Target kPause = machine::keys::kPause;

  // Host keys (by place, as PC keys) that stand for another PC key; every other key is
  // itself.
  std::map<machine::KeyId, Target> keys;
  // The pad: the d-pad and the left stick are the arrows, A is "1", B Escape, Start the
  // pause, and every other button Return, so that any button goes on where any key does.
  std::array<Target, kPadButtons> pad = DefaultPad();
  // Losing the focus or being minimised pauses the game until the window is back.
  bool auto_pause = true;

  Target OfKey(machine::KeyId key) const;
  Target OfButton(PadButton button) const { return pad[static_cast<std::size_t>(button)]; }

  static std::array<Target, kPadButtons> DefaultPad();
};

// The name of a target in the settings file: a key's replay name, or "none".
std::optional<Controls::Target> ControlTargetFromName(std::string_view name);

}  // namespace host

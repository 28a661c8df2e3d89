// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "host/common/host_actions.hpp"
#include "host/common/pad_button.hpp"
#include "machine/keys.hpp"

namespace host {

// What the player's keys and pad do. A key or button bound to a host action (Pause,
// F12, Start, ...) does that; every other host key and pad button stands for a PC key,
// the one the game then reads and a recording holds. The PC's Pause key stands for the
// host's pause (the game never sees it), and no key (0) for nothing.
struct Controls {
  using Target = machine::KeyId;
  static constexpr Target kNothing = 0;
  static constexpr Target kPause = machine::keys::kPause;

  // Host keys (by place, as PC keys) that stand for another PC key; every other key is
  // itself, but the Pause key, which is only ever an action's.
  std::map<machine::KeyId, Target> keys;
  // The pad: the d-pad and the left stick are the arrows, A is "1", B Escape, and every
  // other button Return, so that any button goes on where any key does (Start, bound to
  // the pause, aside).
  std::array<Target, kPadButtons> pad = DefaultPad();
  // Losing the focus or being minimised pauses the game until the window is back.
  bool auto_pause = true;
  HostActions actions;

  Target OfKey(machine::KeyId key) const;
  Target OfButton(PadButton button) const { return pad[static_cast<std::size_t>(button)]; }

  static std::array<Target, kPadButtons> DefaultPad();
};

// The name of a target in the settings file: a key's replay name, or "none".
std::optional<Controls::Target> ControlTargetFromName(std::string_view name);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "host/common/host_actions.hpp"
#include "host/common/pad_button.hpp"

namespace host::web {

// The page's keys and buttons against the host's action table, as the window takes its
// own: a KeyboardEvent's code (the key's place) and key (what the layout types), with
// the modifiers held.
HostAction ActionOfPageKey(const HostActions& actions, std::string_view code, std::string_view key,
                           bool ctrl, bool alt, bool shift);

// The button of the Gamepad API's standard layout at `index` (0 A, 1 B, ..., 9 Start,
// 12 to 15 the d-pad, 16 the guide button) as SDL names it; none for the triggers (6, 7),
// which SDL reads as axes, and for indices past the layout.
std::optional<PadButton> PadButtonOfStandardGamepad(int index);

}  // namespace host::web

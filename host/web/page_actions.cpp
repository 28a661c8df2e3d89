// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_actions.hpp"

#include <array>

#include "host/web/code_keys.hpp"
#include "machine/utf8.hpp"

namespace host::web {

// Puts the browser's input into the host's terms: a key event becomes a KeyPress for the action
// table, a gamepad index a PadButton from a fixed table. A key's place and its character are
// filled in independently, so a press whose code is unknown is still looked up with its character
// and modifiers.
HostAction ActionOfPageKey(const HostActions& actions, std::string_view code, std::string_view key,
                           bool ctrl, bool alt, bool shift) {
  KeyPress press;
  press.key = KeyOfCode(code);
  // Named keys ("Enter", "F12") type no character; a layout's own types one.
  press.character = machine::SingleCodePoint(key).value_or(0);
  press.ctrl = ctrl;
  press.alt = alt;
  press.shift = shift;
  return actions.OfKey(press);
}

std::optional<PadButton> PadButtonOfStandardGamepad(int index) {
  // Fills the table's gaps, so that each position stays equal to the browser's index.
  constexpr int kNone = -1;
  constexpr std::array<int, 17> kButtons = {
      static_cast<int>(PadButton::kA),
      static_cast<int>(PadButton::kB),
      static_cast<int>(PadButton::kX),
      static_cast<int>(PadButton::kY),
      static_cast<int>(PadButton::kLeftShoulder),
      static_cast<int>(PadButton::kRightShoulder),
      kNone,
      kNone,
      static_cast<int>(PadButton::kBack),
      static_cast<int>(PadButton::kStart),
      static_cast<int>(PadButton::kLeftStick),
      static_cast<int>(PadButton::kRightStick),
      static_cast<int>(PadButton::kDpadUp),
      static_cast<int>(PadButton::kDpadDown),
      static_cast<int>(PadButton::kDpadLeft),
      static_cast<int>(PadButton::kDpadRight),
      static_cast<int>(PadButton::kGuide),
  };
  // Tested before the cast below, which would turn a negative index into a huge one.
  if (index < 0 || index >= static_cast<int>(kButtons.size()))
    return std::nullopt;
  // Index 9 gives kStart, while 6 finds kNone and so returns nullopt.
  const int button = kButtons[static_cast<std::size_t>(index)];
  if (button == kNone)
    return std::nullopt;
  return static_cast<PadButton>(button);
}

}  // namespace host::web

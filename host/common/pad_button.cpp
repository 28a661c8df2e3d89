// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/pad_button.hpp"

#include <array>

#include "machine/ascii.hpp"

namespace host {

namespace {

// Maps controller buttons to names and back through one table indexed by the enum's value. Its
// order must follow PadButton's: kDpadUp is 11 and finds "dpup". A name too few would still
// compile, leaving an empty last entry.
constexpr std::array<std::string_view, kPadButtons> kPadButtonNames = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};

}  // namespace

std::string_view PadButtonName(PadButton button) {
  return kPadButtonNames[static_cast<std::size_t>(button)];
}

// The matching index is itself the button's value; an unknown name gives nothing.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPadButtons; ++i) {
    if (machine::SameIgnoringCase(kPadButtonNames[i], name))
      return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace host

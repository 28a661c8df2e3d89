// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/controls.hpp"

#include <algorithm>

#include "machine/ascii.hpp"

namespace host {

namespace {

// Translates between pad buttons, their settings names and the PC keys they stand for. Buttons are
// used as plain indexes, so this table must keep the order of PadButton.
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

// An unknown name gives nullopt.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPadButtons; ++i) {
    if (machine::SameIgnoringCase(kPadButtonNames[i], name))
      return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

std::array<Controls::Target, kPadButtons> Controls::DefaultPad() {
  std::array<Target, kPadButtons> pad;
  // Return goes in first and the seven calls below overwrite their own buttons, which leaves 14 on
  // Return.
  pad.fill(machine::keys::kReturn);
  const auto set = [&](PadButton button, Target target) {
    pad[static_cast<std::size_t>(button)] = target;
  };
  set(PadButton::kA, machine::keys::k1);
  set(PadButton::kB, machine::keys::kEscape);
  set(PadButton::kStart, kPause);
  set(PadButton::kDpadUp, machine::keys::kUp);
  set(PadButton::kDpadDown, machine::keys::kDown);
  set(PadButton::kDpadLeft, machine::keys::kLeft);
  set(PadButton::kDpadRight, machine::keys::kRight);
  return pad;
}

// A key without an entry stands for itself, while one mapped to kNothing is found and gives 0, so
// a disabled key differs from an unmapped one.
Controls::Target Controls::OfKey(machine::KeyId key) const {
  const auto it = keys.find(key);
  return it == keys.end() ? key : it->second;
}

std::optional<Controls::Target> ControlTargetFromName(std::string_view name) {
  // This gives an optional that holds 0, not an empty one, so callers must test has_value and not
  // the target.
  if (machine::SameIgnoringCase(name, "none"))
    return Controls::kNothing;
  return machine::KeyFromName(name);
}

}  // namespace host

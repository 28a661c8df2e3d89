// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/controls.hpp"

#include <algorithm>

#include "machine/ascii.hpp"

namespace host {

std::array<Controls::Target, kPadButtons> Controls::DefaultPad() {
  std::array<Target, kPadButtons> pad;
  // Every button gets Return first, so one without a line below still has a target.
  pad.fill(machine::keys::kReturn);
  const auto set = [&](PadButton button, Target target) {
    pad[static_cast<std::size_t>(button)] = target;
  };
  set(PadButton::kA, machine::keys::k1);
  set(PadButton::kB, machine::keys::kEscape);
  set(PadButton::kDpadUp, machine::keys::kUp);
  set(PadButton::kDpadDown, machine::keys::kDown);
  set(PadButton::kDpadLeft, machine::keys::kLeft);
  set(PadButton::kDpadRight, machine::keys::kRight);
  return pad;
}

// Looks up once and does not follow the result further, so two keys can be swapped. An entry for
// the Pause key itself wins over the kNothing fallback.
Controls::Target Controls::OfKey(machine::KeyId key) const {
  const auto it = keys.find(key);
  if (it != keys.end())
    return it->second;
  return key == kPause ? kNothing : key;
}

std::optional<Controls::Target> ControlTargetFromName(std::string_view name) {
  // kNothing is a real target, distinct from the empty optional.
  if (machine::SameIgnoringCase(name, "none"))
    return Controls::kNothing;
  return machine::KeyFromName(name);
}

}  // namespace host

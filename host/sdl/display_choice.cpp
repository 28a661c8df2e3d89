// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/display_choice.hpp"

#include <cstdlib>
#include <vector>

namespace host {

namespace {

// Turns the display variables of the environment into two decisions: which SDL video drivers to
// try, and what to tell the player when no window opens. OfEnvironment takes the snapshot, and the
// other functions work from that alone.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

DisplayNames DisplayNames::OfEnvironment() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), !Variable("XDG_RUNTIME_DIR").empty()};
}

std::string VisibleVideoDrivers(const DisplayNames& names) {
  std::string drivers;
  if (!names.x11.empty())
    drivers = "x11";
  // A bare name such as "wayland-0" counts only with a runtime directory, while "/run/x" stands by
  // itself. With DISPLAY also set, the result is "x11,wayland".
  if (!names.wayland.empty() && (names.wayland[0] == '/' || names.runtime_dir))
    drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

std::string NoDisplayMessage(const DisplayNames& names) {
  std::vector<std::string> displays;
  if (!names.x11.empty())
    displays.push_back("the display " + names.x11);
  if (!names.wayland.empty())
    displays.push_back("the Wayland display " + names.wayland);
  const std::string hint = "; give --headless to run without a window";
  if (displays.empty())
    return "no display to open the window on (DISPLAY is not set)" + hint;
  if (displays.size() == 1)
    return "cannot open the window: " + displays[0] + " does not answer" + hint;
  // Reached only with both displays named, so both indices exist.
  return "cannot open the window: neither " + displays[0] + " nor " + displays[1] + " answers" +
         hint;
}

}  // namespace host

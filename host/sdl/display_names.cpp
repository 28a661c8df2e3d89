// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/display_names.hpp"

#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

namespace host {

namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string VisibleVideoDrivers() {
  std::string drivers;
  if (Named("DISPLAY"))
    drivers = "x11";
  // A Wayland display is found in XDG_RUNTIME_DIR unless named by its full path.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (Named("WAYLAND_DISPLAY") && (wayland[0] == '/' || Named("XDG_RUNTIME_DIR")))
    drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

std::string NoDisplayMessage() {
  std::vector<std::string> displays;
  if (Named("DISPLAY"))
    displays.push_back(std::string("the display ") + std::getenv("DISPLAY"));
  if (Named("WAYLAND_DISPLAY"))
    displays.push_back(std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY"));
  const std::string hint = "; give --headless to run without a window";
  if (displays.empty())
    return "no display to open the window on (DISPLAY is not set)" + hint;
  if (displays.size() == 1)
    return "cannot open the window: " + displays[0] + " does not answer" + hint;
  return "cannot open the window: neither " + displays[0] + " nor " + displays[1] + " answers" +
         hint;
}

std::string WhyNoDisplay() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr)
    return {};
  const std::string drivers = VisibleVideoDrivers();
  if (drivers.empty())
    return NoDisplayMessage();
  if (drivers != "x11")
    return {};  // SDL tries Wayland itself
  // A connection that answers is closed at once; SDL opens its own.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return NoDisplayMessage();
  XCloseDisplay(display);
  return {};
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace host {

// The displays the environment names for the window: DISPLAY, WAYLAND_DISPLAY and
// whether XDG_RUNTIME_DIR is set (where a Wayland display is found unless named by its
// full path). Empty where a variable is unset or empty.
struct DisplayNames {
  std::string x11;
  std::string wayland;
  bool runtime_dir = false;

  static DisplayNames OfEnvironment();
};

// The video drivers worth trying when the player named none: those of the displays the
// environment names. SDL would otherwise fall back to its offscreen driver, and the game
// would run with a window nobody can see or type into. Empty when there is none.
std::string VisibleVideoDrivers(const DisplayNames& names);

// Why no window opens, in the player's words, with the way to play without one.
std::string NoDisplayMessage(const DisplayNames& names);

}  // namespace host

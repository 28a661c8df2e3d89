// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>

#include "host/common/picture_layout.hpp"
#include "host/common/state_file.hpp"

namespace host {

// The window as it was closed: its place and size out of full screen, and whether it
// was in full screen, kept in $XDG_STATE_HOME/dravick2/window.
struct WindowGeometry {
  Rect place;
  bool fullscreen = false;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// Nothing when a value is missing or out of range.
std::optional<WindowGeometry> WindowGeometryFrom(const StateValues& values);
StateValues StateOf(const WindowGeometry& geometry);

// Whether a kept place can be used again on the desktop as it is now (a monitor may have
// gone): at least the window's least size, and its middle on a display no smaller than it.
bool FitsDisplays(const Rect& place, std::span<const Rect> displays);

}  // namespace host

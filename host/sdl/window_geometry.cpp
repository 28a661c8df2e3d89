// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/window_geometry.hpp"

#include <string>

namespace host {

namespace {

// Turns the window state file's values into a geometry and back, and judges whether a place still
// suits the desktop. Reading is all or nothing: one missing number, or a fullscreen other than yes
// or no, discards the whole. StateOf writes the same five keys that reading asks for, so the two
// must change together.
std::optional<long> Kept(const StateValues& values, std::string_view key) {
  return StateNumber(values, StateSetting(SettingHome::kWindowFile, key));
}

}  // namespace

std::optional<WindowGeometry> WindowGeometryFrom(const StateValues& values) {
  const auto x = Kept(values, "x");
  const auto y = Kept(values, "y");
  const auto w = Kept(values, "width");
  const auto h = Kept(values, "height");
  const auto full = values.find("fullscreen");
  if (!x || !y || !w || !h || full == values.end() ||
      (full->second != "yes" && full->second != "no"))
    return std::nullopt;
  return WindowGeometry{
      {static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w), static_cast<int>(*h)},
      full->second == "yes"};
}

StateValues StateOf(const WindowGeometry& geometry) {
  return {{"x", std::to_string(geometry.place.x)},
          {"y", std::to_string(geometry.place.y)},
          {"width", std::to_string(geometry.place.w)},
          {"height", std::to_string(geometry.place.h)},
          {"fullscreen", geometry.fullscreen ? "yes" : "no"}};
}

bool FitsDisplays(const Rect& place, std::span<const Rect> displays) {
  if (place.w < kLeastWindow.w || place.h < kLeastWindow.h)
    return false;
  // A window at x 1800, 800 wide, has its middle at 2200: off a 1920-wide display at 0, but on one
  // that starts at 1920.
  const long mid_x = place.x + place.w / 2L, mid_y = place.y + place.h / 2L;
  for (const Rect& d : displays) {
    const bool middle_on =
        mid_x >= d.x && mid_x < d.x + long{d.w} && mid_y >= d.y && mid_y < d.y + long{d.h};
    if (middle_on && place.w <= d.w && place.h <= d.h)
      return true;
  }
  return false;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace host {

// How the picture is brought to the window's size.
enum class Scaling {
  kSharp,    // nearest-neighbour to the largest whole multiple, then smooth to the window
  kNearest,  // nearest-neighbour straight to the window
  kInteger,  // whole multiples only, black borders around
  kCrt,      // as sharp, with a picture tube's scanlines and glow
};
std::string_view ScalingName(Scaling scaling);
std::optional<Scaling> ScalingFromName(std::string_view name);

// The player's choices for the window.
struct Presentation {
  Scaling scaling = Scaling::kSharp;
  bool square_pixels = false;  // show 320x200 at 16:10 instead of the monitor's 4:3
  bool vsync = true;
  bool fullscreen = false;
  friend bool operator==(const Presentation&, const Presentation&) = default;
};

}  // namespace host

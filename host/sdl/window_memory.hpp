// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/common/presentation.hpp"
#include "host/sdl/window_geometry.hpp"

namespace host {

// The window's size, place and full screen from one run to the next, in the window
// state file. The player's own --[no-]fullscreen wins over the one the file keeps.
class WindowMemory {
 public:
  // Without a file nothing is kept.
  WindowMemory(const Presentation& chosen, std::optional<std::filesystem::path> file,
               bool fullscreen_chosen)
      : chosen_(chosen), file_(std::move(file)), fullscreen_chosen_(fullscreen_chosen) {}

  // How the window opens: as chosen, in or out of full screen as it was closed, and the
  // place it was closed at (the window still sees whether that fits the desktop).
  struct Opening {
    Presentation presentation;
    std::optional<WindowGeometry> kept;
  };
  Opening Recall() const;

  // The window as it was closed; an empty string, or what went wrong.
  std::string Keep(const WindowGeometry& geometry) const;

 private:
  Presentation chosen_;
  std::optional<std::filesystem::path> file_;
  bool fullscreen_chosen_;
};

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/window_memory.hpp"

#include "host/common/state_file.hpp"

namespace host {

// Joins the player's choices with the window state file: Recall takes the file's full screen only
// when the player chose none, and Keep writes the closing geometry for the next Recall.
WindowMemory::Opening WindowMemory::Recall() const {
  Opening opening{chosen_, std::nullopt};
  if (file_)
    opening.kept = WindowGeometryFrom(ReadStateFile(*file_));
  if (opening.kept && !fullscreen_chosen_)
    opening.presentation.fullscreen = opening.kept->fullscreen;
  return opening;
}

std::string WindowMemory::Keep(const WindowGeometry& geometry) const {
  if (!file_)
    return "";
  return WriteStateFile(*file_, "The window as it was closed.", StateOf(geometry));
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <utility>

#include "fuzz/targets/fuzz_targets.hpp"

namespace fuzz_targets {

// Finds a harness by exact, case-sensitive name in a table fixed at compile time; an unlisted name
// gives a null pointer, so callers must test the result before calling it.
Target TargetNamed(std::string_view name) {
  // The count must match the list: a spare slot would pair an empty name with a null target.
  static constexpr std::array<std::pair<std::string_view, Target>, 13> kTargets = {{
      {"level", RunLevelInput},
      {"sprite", RunSpriteInput},
      {"picture", RunPictureInput},
      {"song", RunSongInput},
      {"keys", RunKeysInput},
      {"command_line", RunCommandLineInput},
      {"replay", RunReplayInput},
      {"tool_levels", RunToolLevelsInput},
      {"tool_song", RunToolSongInput},
      {"tool_sprite", RunToolSpriteInput},
      {"tool_picture", RunToolPictureInput},
      {"tool_png", RunToolPngInput},
      {"link", RunLinkInput},
  }};
  for (const auto& [target_name, target] : kTargets) {
    if (target_name == name)
      return target;
  }
  return nullptr;
}

}  // namespace fuzz_targets

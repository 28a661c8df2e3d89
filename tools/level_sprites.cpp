// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level_render.hpp"
#include "tools/sprite_folder.hpp"

namespace tools {

// Loads a level's four sprites from one folder, matching names[0] to names[3] to the result's
// members by position, so both orders must agree; warnings gather in that order too.
LevelSprites LoadLevelSprites(const std::filesystem::path& folder, int level,
                              std::vector<std::string>& warnings) {
  const auto names = LevelSpriteNames(level);
  return {LoadSpriteFromFolder(folder, names[0], warnings),
          LoadSpriteFromFolder(folder, names[1], warnings),
          LoadSpriteFromFolder(folder, names[2], warnings),
          LoadSpriteFromFolder(folder, names[3], warnings)};
}

}  // namespace tools

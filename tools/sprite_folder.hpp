// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sprite_file.hpp"

namespace tools {

// Loads sprite `name` from `folder`: NAME.spr, else NAME.png, names matched without
// regard to case as the game's DOS names are (an exact match wins). Throws ToolError
// when neither is there or the file is unusable.
Sprite LoadSpriteFromFolder(const std::filesystem::path& folder, std::string_view name,
                            std::vector<std::string>& warnings);

}  // namespace tools

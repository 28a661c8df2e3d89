// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace app {

// A folder holds the game when it has the folders screen, sprites, levels and music,
// their names matched without regard to case as the game's own file names are.
bool HoldsGame(const std::filesystem::path& folder);

// The game folder: `data` when given (relative to `working_directory`), else the working
// directory when it holds the game, else the installed folder.
std::filesystem::path ChooseGameFolder(const std::optional<std::filesystem::path>& data,
                                       const std::filesystem::path& working_directory,
                                       const std::filesystem::path& installed);

}  // namespace app

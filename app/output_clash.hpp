// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/environment.hpp"
#include "app/options.hpp"

namespace app {

// An output the options name that is the same file as something the run reads (the song,
// a file of the game folder, the replay, the soundfont, the settings file): opening it
// would truncate the input before it is read. The message names both, in the words of
// the command line; nothing when every output is a file of its own. Outputs that do not
// exist yet cannot be inputs.
std::optional<std::string> FindOutputOverInput(const Options& options, const Environment& env,
                                               const std::filesystem::path& game_folder);

}  // namespace app

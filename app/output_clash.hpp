// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/environment.hpp"
#include "app/options.hpp"

namespace app {

// What is wrong with the outputs the options name, found before any is opened: one that
// cannot be written (a folder, a missing folder, a read-only file), two that are one file,
// or one that is the same file as something the run reads or keeps (the song, a file of
// the game folder, the replay, the soundfont, the settings file, the kept progress,
// volume and window files), which writing it would destroy. The message names them in
// the words of the command line; nothing when every output is a file of its own.
std::optional<std::string> FindOutputClash(const Options& options, const Environment& env,
                                           const std::filesystem::path& game_folder);

}  // namespace app

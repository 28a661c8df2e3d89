// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace app {

// The window's volume as the player last left it, kept between runs in the file
// `volume` of the state folder as one line "volume = PERCENT". A file of its own, so
// that nothing else kept there (progress, the window's place) can clash with it.
inline constexpr int kFullVolume = 100;

// kFullVolume without a folder or a usable file.
int ReadVolume(const std::optional<std::filesystem::path>& state_folder);
// Makes the folder when needed; one line on `err` when the file cannot be written.
void WriteVolume(const std::optional<std::filesystem::path>& state_folder, int volume,
                 std::ostream& err);

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "host/common/frame_rgb.hpp"

namespace host {

// Writes `image` as an 8-bit RGB PNG file. Returns an empty string when it worked, else
// what went wrong, for a message to the player.
std::string WritePng(const std::filesystem::path& file, const RgbImage& image);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/common/frame_rgb.hpp"

namespace host {

// Writes `image` as an 8-bit RGB PNG file. Returns an empty string when it worked, else
// what went wrong, for a message to the player.
std::string WritePng(const std::filesystem::path& file, const RgbImage& image);

// A PNG held in memory as 8-bit red, green, blue and alpha bytes, rows top first; width
// 0 when it cannot be read.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};
RgbaImage ReadPngRgba(std::span<const std::uint8_t> bytes);

}  // namespace host

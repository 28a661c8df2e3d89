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
// The file appears only when whole: one that cannot be written leaves no part behind,
// and an earlier file at that name stays as it was.
std::string WritePng(const std::filesystem::path& file, const RgbImage& image);

// The same under the first of `names` that no file takes, never replacing one (also one
// that another program makes meanwhile); `written` is the name used, and stays empty when
// every name is taken.
std::string WriteNewPng(const std::vector<std::filesystem::path>& names, const RgbImage& image,
                        std::filesystem::path& written);

// A PNG held in memory as 8-bit red, green, blue and alpha bytes, rows top first; width
// 0 when it cannot be read.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};
RgbaImage ReadPngRgba(std::span<const std::uint8_t> bytes);

}  // namespace host

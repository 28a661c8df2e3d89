// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/byte_file.hpp"
#include "tools/palette8.hpp"

namespace tools {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;
inline constexpr std::size_t kPicturePixels = 320 * 200;
// Our layout: the 14-byte header, the 768-byte palette right after it, then the pixels.
inline constexpr std::uint32_t kDmpPixelOffset = 14 + 768;

// A full-screen picture: its own 8-bit palette and 320x200 indices, rows top first.
struct Picture {
  Palette8 palette{};
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kPicturePixels, 0);
};

// "DM", file size, 4 zero bytes, D = 782, the palette as blue, green, red, then the
// rows bottom row first.
Bytes EncodeDmp(const Picture& picture);

// Reads a .dmp as the game would and refuses what the game would misread: a wrong
// magic, a palette offset below 768, a file shorter than its pixels. Harmless oddities
// (a wrong size field, a palette overlapping the header) go to `warnings`.
Picture DecodeDmp(std::span<const std::uint8_t> file, const std::string& name,
                  std::vector<std::string>& warnings);

}  // namespace tools

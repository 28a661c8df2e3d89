// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/byte_file.hpp"

namespace tools {

// A sprite: palette indices of the default palette, rows top first.
struct Sprite {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// A slot of the game's image banks holds 402 bytes: a 4-byte header and 398 pixels.
inline constexpr int kSpriteSlotPixels = 398;
inline constexpr int kSpriteMaxSide = 255;
inline constexpr int kSpriteMaxHeight = 200;  // the screen it is captured from
inline constexpr std::size_t kSprHeaderSize = 7;

// Throws ToolError when the sprite does not fit the format or the game's slot.
void CheckSpriteFitsSlot(int width, int height, const std::string& name);

// "VSpr", width, height, reserved 0, pixels top row first.
Bytes EncodeSpr(const Sprite& sprite);

// Reads a .spr as the game would and refuses what the game would misread: a wrong
// magic, a sprite larger than its slot, a file shorter than its pixels. Notes that do
// not stop the game (bytes after the pixels, an empty sprite) go to `warnings`.
Sprite DecodeSpr(std::span<const std::uint8_t> file, const std::string& name,
                 std::vector<std::string>& warnings);

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tools/png_image.hpp"
#include "tools/sprite_file.hpp"

namespace tools {

// A PNG as a sprite of default-palette indices. An indexed PNG whose palette agrees
// with the default palette is taken index for index; any other PNG is matched colour
// by colour (lowest index wins). Throws ToolError for a colour the default palette
// lacks (naming the pixel) and for a size that does not fit the game's slot.
Sprite SpriteFromPng(const PngImage& png, const std::string& name);

// The sprite as an indexed PNG with the full default palette, each pixel drawn as a
// `scale` by `scale` block (nearest neighbour: the blocky look of the game, for icons).
Bytes SpriteToPng(const Sprite& sprite, int scale = 1);

}  // namespace tools

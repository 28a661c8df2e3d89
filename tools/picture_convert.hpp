// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tools/picture_file.hpp"
#include "tools/png_image.hpp"

namespace tools {

// A 320x200 PNG of at most 256 colours as a picture: an indexed PNG keeps its
// palette and indices; any other PNG gets its colours numbered in the order they
// first appear, rows top first. Throws ToolError for another size or more colours.
Picture PictureFromPng(const PngImage& png, const std::string& name);

// How picture colours are shown in the PNG.
enum class PictureColours {
  kStored,   // the 8-bit levels as the file stores them
  kAsShown,  // as the game shows them: level / 4 as a 6-bit DAC level, then 8-bit
};

Bytes PictureToPng(const Picture& picture, PictureColours colours);

}  // namespace tools

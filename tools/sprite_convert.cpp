// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sprite_convert.hpp"

#include <cstdio>

#include "tools/palette8.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

// Converts between PNG images and sprites whose pixels index the default palette. SpriteFromPng
// checks the size, then copies the indices if the PNG's own palette passes this comparison, or
// else looks up every pixel by its colour. Only the entries the PNG has are compared, so a
// 16-colour palette passes when it equals the first 16 default ones. SpriteToPng goes the other
// way and can enlarge the picture by whole steps.
bool PaletteAgreesWithDefault(const std::vector<Rgb8>& palette) {
  const Palette8& standard = DefaultPalette8();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] != standard[i])
      return false;
  }
  return true;
}

std::string HexColour(Rgb8 c) {
  // Exactly "#rrggbb" and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

Sprite SpriteFromPng(const PngImage& png, const std::string& name) {
  CheckSpriteFitsSlot(png.width, png.height, name);
  Sprite sprite{png.width, png.height, {}};
  // Copying also keeps indices that a colour lookup would change: where two palette entries share
  // a colour, the lookup gives the lower one.
  if (png.indexed && PaletteAgreesWithDefault(png.palette)) {
    sprite.pixels = png.indices;
    return sprite;
  }
  sprite.pixels.reserve(png.colours.size());
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const Rgb8 colour = png.ColourAt(x, y);
      const std::optional<std::uint8_t> index = DefaultPaletteIndexOf(colour);
      if (!index) {
        throw ToolError(name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") has the colour " + HexColour(colour) +
                        ", which the default palette does not hold");
      }
      sprite.pixels.push_back(*index);
    }
  }
  return sprite;
}

Bytes SpriteToPng(const Sprite& sprite, int scale) {
  // The loops below index `pixels` by row and column, so a shorter vector would be read past its
  // end.
  if (sprite.pixels.size() <
      static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height))
    throw ToolError("a sprite without all of its pixels has no picture");
  if (scale <= 1)
    return EncodeIndexedPng(sprite.width, sprite.height, sprite.pixels, DefaultPalette8());
  const int width = sprite.width * scale, height = sprite.height * scale;
  std::vector<std::uint8_t> scaled;
  scaled.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Integer division maps an output pixel back to its source. With width 3 and scale 2, output
    // (5, 3) comes from column 2 of row 1: `row` is 3 and the index is 5.
    const std::size_t row =
        static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(sprite.width);
    for (int x = 0; x < width; ++x)
      scaled.push_back(sprite.pixels[row + static_cast<std::size_t>(x / scale)]);
  }
  return EncodeIndexedPng(width, height, scaled, DefaultPalette8());
}

}  // namespace tools

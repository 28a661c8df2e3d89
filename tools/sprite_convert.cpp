#include "tools/sprite_convert.hpp"

#include <cstdio>

#include "tools/palette8.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

bool PaletteAgreesWithDefault(const std::vector<Rgb8>& palette) {
  const Palette8& standard = DefaultPalette8();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] != standard[i])
      return false;
  }
  return true;
}

std::string HexColour(Rgb8 c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

Sprite SpriteFromPng(const PngImage& png, const std::string& name) {
  CheckSpriteFitsSlot(png.width, png.height, name);
  Sprite sprite{png.width, png.height, {}};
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

Bytes SpriteToPng(const Sprite& sprite) {
  return EncodeIndexedPng(sprite.width, sprite.height, sprite.pixels, DefaultPalette8());
}

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sprite_file.hpp"

#include <algorithm>

#include "machine/ascii.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

// Reads and writes .spr files and holds the size rules that PNG conversion shares. DecodeSpr
// checks the magic, the header's length, the dimensions and then the pixel count, so each step
// reads only bytes an earlier one has shown to be there. What makes a file unusable is thrown as
// ToolError, while lesser oddities are added to the caller's warnings. The helper here makes stray
// bytes fit for a message: a zero byte becomes \x00.
std::string Printable(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    if (b >= 32 && b < 127) {
      text += static_cast<char>(b);
    } else {
      text += "\\x" + machine::HexDigits(b, 2);
    }
  }
  return text;
}

}  // namespace

void CheckSpriteFitsSlot(int width, int height, const std::string& name) {
  // Bounding both sides first keeps the product further down small, at most 255 * 200 = 51000.
  if (width < 1 || width > kSpriteMaxSide || height < 1 || height > kSpriteMaxSide) {
    throw ToolError(name + ": a sprite is 1..255 pixels wide and high, this one is " +
                    std::to_string(width) + "x" + std::to_string(height));
  }
  // The game draws each sprite at the screen's top-left corner and captures it from there.
  if (height > kSpriteMaxHeight) {
    throw ToolError(name + ": " + std::to_string(width) + "x" + std::to_string(height) +
                    " is taller than the screen the game captures it from: at most " +
                    std::to_string(kSpriteMaxHeight) + " pixels high");
  }
  // The slot limits the area, so sides that are fine by themselves can still be too much together:
  // 20x19 is 380 pixels and fits, 20x20 is 400 and does not.
  if (width * height > kSpriteSlotPixels) {
    throw ToolError(name + ": " + std::to_string(width) + "x" + std::to_string(height) + " is " +
                    std::to_string(width * height) + " pixels; the game's sprite slot holds " +
                    std::to_string(kSpriteSlotPixels));
  }
}

// Checks nothing itself: the sprite must already have passed CheckSpriteFitsSlot and hold width *
// height pixels. Each side is stored in one byte, so a width of 256 would be written as 0.
Bytes EncodeSpr(const Sprite& sprite) {
  Bytes out;
  out.reserve(kSprHeaderSize + sprite.pixels.size());
  for (const char c : {'V', 'S', 'p', 'r'}) out.push_back(static_cast<std::uint8_t>(c));
  out.push_back(static_cast<std::uint8_t>(sprite.width));
  out.push_back(static_cast<std::uint8_t>(sprite.height));
  out.push_back(0);  // reserved
  for (const std::uint8_t pixel : sprite.pixels) out.push_back(pixel);
  return out;
}

Sprite DecodeSpr(std::span<const std::uint8_t> file, const std::string& name,
                 std::vector<std::string>& warnings) {
  // Asking a span for more than it holds is undefined, hence the min. A two-byte file still gets
  // its two bytes quoted in the error.
  const auto magic = file.first(std::min<std::size_t>(file.size(), 4));
  if (file.size() < 4 || magic[0] != 'V' || magic[1] != 'S' || magic[2] != 'p' || magic[3] != 'r') {
    throw ToolError(name + ": not a sprite: the file begins \"" + Printable(magic) +
                    "\", not \"VSpr\" (the game stops with \"Not a Vexley Sprite\")");
  }
  if (file.size() < kSprHeaderSize) {
    throw ToolError(name + ": the file ends inside its header (" + std::to_string(file.size()) +
                    " bytes)");
  }
  Sprite sprite;
  sprite.width = file[4];
  sprite.height = file[5];
  // Must come before CheckSpriteFitsSlot, which throws on a zero side. The sprite returned has no
  // pixels, though one of its sides may be nonzero, so callers have to test both.
  if (sprite.width == 0 || sprite.height == 0) {
    warnings.push_back(name + ": the sprite is " + std::to_string(sprite.width) + "x" +
                       std::to_string(sprite.height) + ": the game draws nothing for it");
    return sprite;
  }
  CheckSpriteFitsSlot(sprite.width, sprite.height, name);
  const std::size_t count = static_cast<std::size_t>(sprite.width * sprite.height);
  // Cannot wrap below zero, since files shorter than the header were refused above. For a 10x10
  // sprite a file of 107 bytes is exact, 106 is refused and 110 gives a warning about 3 bytes.
  const std::size_t held = file.size() - kSprHeaderSize;
  if (held < count) {
    throw ToolError(name + ": the file holds " + std::to_string(held) + " of its " +
                    std::to_string(count) +
                    " pixels (the game would draw colour 0 for the missing ones)");
  }
  if (held > count) {
    warnings.push_back(name + ": " + std::to_string(held - count) +
                       " bytes after the last pixel are never read");
  }
  sprite.pixels.assign(file.begin() + static_cast<std::ptrdiff_t>(kSprHeaderSize),
                       file.begin() + static_cast<std::ptrdiff_t>(kSprHeaderSize + count));
  return sprite;
}

}  // namespace tools

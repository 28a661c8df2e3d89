// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/picture_convert.hpp"

#include <map>
#include <tuple>

#include "machine/default_palette.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

// Turns decoded PNGs into 320x200 pictures and pictures back into indexed PNGs. An indexed source
// is taken over as it stands, while any other has its palette built pixel by pixel. On the way
// out, the as-shown mode divides each level by 4 first, so 252 to 255 all become 63 and come out
// alike.
std::uint8_t AsShown(std::uint8_t level) {
  return machine::DacLevelTo8Bit(static_cast<std::uint8_t>(level / 4));
}

}  // namespace

Picture PictureFromPng(const PngImage& png, const std::string& name) {
  if (png.width != kPictureWidth || png.height != kPictureHeight) {
    throw ToolError(name + ": the picture is " + std::to_string(png.width) + "x" +
                    std::to_string(png.height) + "; a picture must be 320x200");
  }
  Picture picture;
  if (png.indexed) {
    // A PNG palette may be shorter than 256 entries; the rest keep their initial value.
    for (std::size_t i = 0; i < png.palette.size(); ++i) picture.palette[i] = png.palette[i];
    picture.pixels = png.indices;
    return picture;
  }
  std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>, std::uint8_t> numbers;
  for (std::size_t i = 0; i < png.colours.size(); ++i) {
    const Rgb8 c = png.colours[i];
    const auto key = std::make_tuple(c.r, c.g, c.b);
    auto found = numbers.find(key);
    if (found == numbers.end()) {
      // Tested only for a colour not seen before, so exactly 256 colours pass. It also keeps the
      // cast below from wrapping 256 to 0.
      if (numbers.size() == 256) {
        throw ToolError(name + ": the picture has more than 256 colours (pixel (" +
                        std::to_string(i % kPictureWidth) + ", " +
                        std::to_string(i / kPictureWidth) + ") is colour 257)");
      }
      const auto index = static_cast<std::uint8_t>(numbers.size());
      found = numbers.emplace(key, index).first;
      picture.palette[index] = c;
    }
    picture.pixels[i] = found->second;
  }
  return picture;
}

Bytes PictureToPng(const Picture& picture, PictureColours colours) {
  // A copy, so the caller's picture keeps its stored levels.
  Palette8 palette = picture.palette;
  if (colours == PictureColours::kAsShown) {
    for (Rgb8& c : palette) c = {AsShown(c.r), AsShown(c.g), AsShown(c.b)};
  }
  return EncodeIndexedPng(kPictureWidth, kPictureHeight, picture.pixels, palette);
}

}  // namespace tools

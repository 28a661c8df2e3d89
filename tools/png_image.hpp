// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/common/png_encode.hpp"
#include "tools/byte_file.hpp"

namespace tools {

// An 8-bit colour as a PNG file holds it.
using Rgb8 = host::Rgb8;

// A decoded PNG. Every pixel's colour is in `colours`; an indexed PNG also keeps its
// palette and each pixel's index, so converters can take indices as they stand.
// Alpha is dropped: the game has no transparent colour.
struct PngImage {
  int width = 0, height = 0;
  bool indexed = false;
  std::vector<Rgb8> palette;          // indexed only: the PLTE entries (1..256)
  std::vector<std::uint8_t> indices;  // indexed only: width * height, rows top first
  std::vector<Rgb8> colours;          // width * height, rows top first

  Rgb8 ColourAt(int x, int y) const {
    return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

// Images larger than this on either side are refused before any pixel is decoded.
inline constexpr int kMaxPngSide = 4096;

// Throws ToolError with libpng's message (prefixed by `name`) on a damaged file.
PngImage DecodePng(std::span<const std::uint8_t> file, const std::string& name);

// An 8-bit indexed PNG with the given palette (at most 256 entries).
Bytes EncodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                       std::span<const Rgb8> palette);

// An 8-bit RGB PNG; `colours` holds width * height entries, rows top first.
Bytes EncodeRgbPng(int width, int height, std::span<const Rgb8> colours);

}  // namespace tools

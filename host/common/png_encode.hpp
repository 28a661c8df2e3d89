// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/common/frame_rgb.hpp"

namespace host {

// The bytes of an 8-bit PNG file, width x height pixels, rows top first: with an empty
// `palette`, three bytes (red, green, blue) a pixel; else one palette index a pixel and
// the palette (1 to 256 entries) in the file. Empty, with `error` saying why, when the
// pixels do not fit the size or libpng gives up.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> pixels,
                                    std::span<const Rgb8> palette, std::string& error);

}  // namespace host

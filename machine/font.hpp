// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// The PC character set's glyphs, indexed by code page 437 byte: one byte per row,
// top row first, the leftmost pixel in the top bit. The tables are made at build
// time from Debian's VGA console fonts.
const std::array<std::uint8_t, 8>& Glyph8x8(std::uint8_t code);    // 320x200 text
const std::array<std::uint8_t, 16>& Glyph8x16(std::uint8_t code);  // 640x480 text

}  // namespace machine

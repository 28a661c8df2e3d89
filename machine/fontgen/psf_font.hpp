// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fontgen {

// Where a character is drawn in a font: the glyph, and whether the font lists the
// character first for that glyph (its own picture) or only as a stand-in.
struct GlyphRef {
  std::size_t glyph = 0;
  bool primary = false;
};

// A Linux console font (PSF version 1 or 2) with glyphs 8 pixels wide: one byte
// per glyph row, the leftmost pixel in the top bit.
struct PsfFont {
  int height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;
  std::map<char32_t, GlyphRef> by_unicode;
};

// The whole file, unpacked when it is gzip-compressed; nullopt and `error` set when
// it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadMaybeGzipped(const std::filesystem::path& path,
                                                          std::string& error);

// Parses a PSF font. A font without a Unicode table is taken to be in PC order.
std::optional<PsfFont> ParsePsf(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace fontgen

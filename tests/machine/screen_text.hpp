// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "machine/font.hpp"
#include "machine/machine.hpp"

namespace testing_support {

// The characters a text row of the 256-colour mode shows, read back from its pixels
// (any ink colour); '?' for a cell that holds no glyph. Blank cells read as spaces.
inline std::string ScreenRow(machine::Machine& m, int row) {
  const int columns = m.vga().Geometry().text_columns;
  std::string text;
  for (int column = 1; column <= columns; ++column) {
    char found = '?';
    for (int code = 32; code < 32 + 256 && found == '?'; ++code) {
      const auto byte = static_cast<std::uint8_t>(code & 0xFF);
      const auto& glyph = machine::Glyph8x8(byte);
      bool same = true;
      for (int y = 0; y < 8 && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          const bool ink = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
          const bool set = m.display().GetPixel(8 * (column - 1) + x, 8 * (row - 1) + y) != 0;
          same = ink == set;
        }
      }
      if (same)
        found = static_cast<char>(byte);
    }
    text.push_back(found);
  }
  return text;
}

// The row without the blanks at its end.
inline std::string ScreenRowTrimmed(machine::Machine& m, int row) {
  std::string text = ScreenRow(m, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace testing_support

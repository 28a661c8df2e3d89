// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/text_reference.hpp"

#include "tests/support/test_machine.hpp"

namespace testing_support {

// Checks text on a screen by printing it again on a fresh machine in the same video mode and
// comparing the pixels of the chosen cells. The size of `shown` picks the mode, and another size
// is reported before any pixel is read. Rows and columns count from 1, and `last` is included.
std::string TextRowDifference(std::span<const std::uint8_t> shown, int row, int column,
                              std::string_view text, int colour, int first, int last) {
  // The game's two screens: 40x25 cells of 8x8 pixels, and 80x30 cells of 8x16.
  const bool wide = shown.size() == 640u * 480u;
  if (!wide && shown.size() != 320u * 200u)
    return "neither a 320x200 nor a 640x480 screen";
  const int width = wide ? 640 : 320, cell_height = wide ? 16 : 8;
  TestMachine reference;
  machine::Machine& m = *reference.m;
  m.display().SetMode(wide ? machine::VideoMode::k640x480x16 : machine::VideoMode::k320x200x256);
  m.text().SetTextColour(colour);
  m.text().LocateText(row, column);
  m.text().PrintText(text, false);
  // For example, row 2 with 8-pixel cells covers y 8 to 15, and columns 3 to 4 cover x 16 to 31.
  for (int y = (row - 1) * cell_height; y < row * cell_height; ++y) {
    for (int x = (first - 1) * 8; x < last * 8; ++x) {
      const int got = shown[static_cast<std::size_t>(y * width + x)];
      // Both buffers hold one byte per pixel in row order, so the same index fits both.
      const int want = m.vga().Pixels()[static_cast<std::size_t>(y * width + x)];
      if (got != want) {
        return "\"" + std::string(text) + "\" on row " + std::to_string(row) + ": pixel (" +
               std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
               ", not " + std::to_string(want);
      }
    }
  }
  return {};
}

}  // namespace testing_support

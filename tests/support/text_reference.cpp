// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/text_reference.hpp"

#include "tests/support/test_machine.hpp"

namespace testing_support {

std::string TextRowDifference(std::span<const std::uint8_t> shown, int row, int column,
                              std::string_view text, int colour, int first, int last) {
  constexpr int kWidth = 320;
  if (shown.size() != kWidth * 200)
    return "not a 320x200 screen";
  TestMachine reference;
  machine::Machine& m = *reference.m;
  m.display().SetMode(machine::VideoMode::k320x200x256);
  m.text().SetTextColour(colour);
  m.text().LocateText(row, column);
  m.text().PrintText(text, false);
  for (int y = (row - 1) * 8; y < row * 8; ++y) {
    for (int x = (first - 1) * 8; x < last * 8; ++x) {
      const int got = shown[static_cast<std::size_t>(y * kWidth + x)];
      const int want = m.display().GetPixel(x, y);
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

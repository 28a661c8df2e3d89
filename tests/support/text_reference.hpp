// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace testing_support {

// Compares text row `row` of a 320x200 screen (or of the 640x480 text screen), from text column
// `first` to `last`, with what the text service draws for `text` printed at (`row`, `column`) in
// `colour` on a black screen. Empty when they agree, else where the first pixel differs.
std::string TextRowDifference(std::span<const std::uint8_t> shown, int row, int column,
                              std::string_view text, int colour, int first, int last);

// The same for the cells the text covers and nothing else.
inline std::string TextDifference(std::span<const std::uint8_t> shown, int row, int column,
                                  std::string_view text, int colour) {
  return TextRowDifference(shown, row, column, text, colour, column,
                           column + static_cast<int>(text.size()) - 1);
}

}  // namespace testing_support

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sprite_file.hpp"

namespace tools {

// The game's 320x200 surface with the drawing and 8x8 text services a level screen
// uses, for pictures of what the game would show.
class Screen {
 public:
  static constexpr int kWidth = 320, kHeight = 200;
  static constexpr int kTextColumns = 40, kTextRows = 25;

  // False, and nothing drawn, when the image would not lie wholly on the surface (the
  // game stops with "Illegal function call" there).
  bool PutImage(int x, int y, const Sprite& image);
  void SetPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;  // -1 outside

  void LocateText(int row, int column);  // counted from 1; clamped to the screen
  void SetTextColour(std::uint8_t colour) { text_colour_ = colour; }
  void PrintText(std::string_view text, bool line_end);
  // A sign place (blank or "-"), the digits, one blank: 42 prints as " 42 ".
  void PrintNumber(float value, bool line_end);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  void DrawGlyph(std::uint8_t character);
  void LineEnd();

  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kWidth * kHeight, 0);
  int row_ = 1, column_ = 1;
  std::uint8_t text_colour_ = 15;
};

}  // namespace tools

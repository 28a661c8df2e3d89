// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "machine/font.hpp"
#include "machine/text.hpp"

namespace tools {
namespace {

// Draws sprites, single pixels and 8x8 text into one buffer of a byte per pixel. Text follows a
// cursor counted from 1: PrintText wraps and draws glyphs through SetPixel, and LineEnd moves the
// cursor down or scrolls. LocateText can still place text in row 25, from where a line end scrolls
// the window and goes to row 24.
constexpr int kWindowLastRow = Screen::kTextRows - 1;  // rows 1..24 scroll; row 25 does not

}  // namespace

bool Screen::PutImage(int x, int y, const Sprite& image) {
  if (image.width == 0 || image.height == 0)
    return true;  // an empty slot draws nothing
  if (x < 0 || y < 0 || x + image.width > kWidth || y + image.height > kHeight)
    return false;
  for (int row = 0; row < image.height; ++row) {
    const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width;
    std::copy(from, from + image.width,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * kWidth + x);
  }
  return true;
}

void Screen::SetPixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
    return;
  pixels_[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(colour & 0xFF);
}

int Screen::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
    return -1;
  return pixels_[static_cast<std::size_t>(y * kWidth + x)];
}

void Screen::LocateText(int row, int column) {
  row_ = std::clamp(row, 1, kTextRows);
  column_ = std::clamp(column, 1, kTextColumns);
}

void Screen::PrintText(std::string_view text, bool line_end) {
  const int left = kTextColumns - column_ + 1;
  // Text too long for the rest of the line moves down whole. From column 38 three characters fit;
  // a fourth starts a new line.
  if (static_cast<int>(text.size()) > left && column_ != 1)
    LineEnd();
  for (const char c : text) {
    // Wrapping waits for the next character, so text that fills column 40 does not scroll by
    // itself.
    if (column_ > kTextColumns)
      LineEnd();
    DrawGlyph(static_cast<std::uint8_t>(c));
    ++column_;
  }
  if (line_end)
    LineEnd();
}

void Screen::PrintNumber(float value, bool line_end) {
  PrintText(machine::Text::NumberPrintForm(value), line_end);
}

void Screen::DrawGlyph(std::uint8_t character) {
  const std::array<std::uint8_t, 8>& rows = machine::Glyph8x8(character);
  const int x0 = (column_ - 1) * 8, y0 = (row_ - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool set = (rows[static_cast<std::size_t>(dy)] & (0x80 >> dx)) != 0;
      // Clear bits paint colour 0, so a glyph replaces its whole cell.
      SetPixel(x0 + dx, y0 + dy, set ? text_colour_ : 0);
    }
  }
}

void Screen::LineEnd() {
  column_ = 1;
  if (row_ < kWindowLastRow) {
    ++row_;
    return;
  }
  // The text window scrolls up one text row; the bottom row is not part of it.
  const auto window_end = pixels_.begin() + kWindowLastRow * 8 * kWidth;
  // Pixel rows 8 to 191 move to 0 to 183. The overlap is allowed because the destination begins
  // before the source.
  std::copy(pixels_.begin() + 8 * kWidth, window_end, pixels_.begin());
  std::fill(window_end - 8 * kWidth, window_end, 0);
  row_ = kWindowLastRow;
}

}  // namespace tools

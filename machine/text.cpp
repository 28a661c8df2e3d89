// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/text.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "machine/font.hpp"
#include "machine/machine.hpp"

namespace machine {

namespace {
constexpr int kGlyphWidth = 8;

// Control bytes never reach the terminal, so no text can drive it.
char TerminalByte(std::uint8_t code) {
  return code < 0x20 || code == 0x7F ? '?' : static_cast<char>(code);
}
}  // namespace

void Text::LocateText(int row, int column) {
  const ModeGeometry& g = machine_.vga().Geometry();
  if (row < 1 || row > g.text_rows || column < 1 || column > g.text_columns) {
    machine_.FatalError(ErrorCode::kIllegalFunctionCall, Service::kLocateText,
                        "LocateText: row " + std::to_string(row) + ", column " +
                            std::to_string(column) + " is not on the " +
                            std::to_string(g.text_columns) + "x" + std::to_string(g.text_rows) +
                            " text screen");
  }
  row_ = row;
  column_ = column;
}

void Text::SetTextColour(int colour) {
  const int highest = machine_.vga().Geometry().highest_colour;
  if (colour < 0 || colour > highest) {
    machine_.FatalError(ErrorCode::kIllegalFunctionCall, Service::kSetTextColour,
                        "SetTextColour: colour " + std::to_string(colour) + " is not in 0.." +
                            std::to_string(highest));
  }
  colour_ = colour;
}

void Text::PrintText(std::string_view text, bool line_end) {
  Print(text, line_end, false);
}

void Text::Print(std::string_view text, bool line_end, bool number) {
  const int columns = machine_.vga().Geometry().text_columns;
  // Fit rule: a text that does not fit the rest of the row starts on the next one.
  const auto columns_left = static_cast<std::ptrdiff_t>(columns - column_ + 1);
  if (static_cast<std::ptrdiff_t>(text.size()) > columns_left && column_ != 1)
    LineEnd();
  if (!text.empty()) {
    // Where the first character lands: a pending wrap puts it on the next row.
    const bool wraps = column_ > columns;
    machine_.host().TextWritten(
        {TextEvent::Kind::kPrinted, wraps ? row_ + 1 : row_, wraps ? 1 : column_, text, number});
  }
  for (char c : text) {
    if (column_ > columns)
      LineEnd();  // the pending wrap after the last column
    DrawGlyph(static_cast<std::uint8_t>(c));
    ++column_;
  }
  if (line_end)
    LineEnd();
  if (!machine_.vga().IsGraphics())
    machine_.config().console->flush();
}

void Text::PrintNumber(float value, bool line_end) {
  Print(NumberPrintForm(value), line_end, true);
}

void Text::ResetForMode() {
  row_ = 1;
  column_ = 1;
  colour_ = 15;
}

void Text::DrawGlyph(std::uint8_t code) {
  Vga& vga = machine_.vga();
  if (!vga.IsGraphics()) {
    machine_.config().console->put(TerminalByte(code));
    return;
  }
  const ModeGeometry& g = vga.Geometry();
  const int left = kGlyphWidth * (column_ - 1), top = g.glyph_height * (row_ - 1);
  // The cursor always stands on the screen after a mode set; this only guards a
  // cursor left over from a mode that was switched behind the text's back.
  if (left < 0 || top < 0 || left + kGlyphWidth > g.width || top + g.glyph_height > g.height) {
    return;
  }
  const std::uint8_t ink = static_cast<std::uint8_t>(colour_ & g.highest_colour);
  const std::uint8_t* rows = g.glyph_height == 16 ? Glyph8x16(code).data() : Glyph8x8(code).data();
  for (int y = 0; y < g.glyph_height; ++y) {
    const unsigned bits = rows[y];
    for (int x = 0; x < kGlyphWidth; ++x) {
      const bool set = (bits & (0x80u >> x)) != 0;
      vga.At(left + x, top + y) = set ? ink : std::uint8_t{0};
    }
  }
}

void Text::LineEnd() {
  column_ = 1;
  const int window_bottom = machine_.vga().Geometry().text_rows - 1;
  if (row_ >= window_bottom) {
    ScrollWindow();
    row_ = window_bottom;
  } else {
    ++row_;
  }
  if (!machine_.vga().IsGraphics())
    machine_.config().console->put('\n');
}

void Text::ScrollWindow() {
  Vga& vga = machine_.vga();
  if (!vga.IsGraphics())
    return;  // the terminal scrolls by itself
  const ModeGeometry& g = vga.Geometry();
  const auto pixels = vga.Pixels();
  const auto row_bytes = static_cast<std::size_t>(g.width * g.glyph_height);
  const std::size_t window_bytes =
      std::min(row_bytes * static_cast<std::size_t>(g.text_rows - 1), pixels.size());
  if (window_bytes < row_bytes)
    return;
  // Text row 1 is lost, rows 2.. move up one, the window's bottom row is cleared.
  std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(row_bytes),
            pixels.begin() + static_cast<std::ptrdiff_t>(window_bytes), pixels.begin());
  std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(window_bytes - row_bytes),
            pixels.begin() + static_cast<std::ptrdiff_t>(window_bytes), std::uint8_t{0});
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

class Machine;

// Text output: 8x8 glyphs on 40x25 cells in the 256-colour mode, 8x16 on 80x30 in
// the 16-colour mode; before the first mode set, the terminal (standard output).
// Rows 1 to rows - 1 scroll; the last row is reached only with LocateText.
class Text {
 public:
  explicit Text(Machine& machine) : machine_(machine) {}

  void LocateText(int row, int column);  // both from 1; outside: "Illegal function call"
  void SetTextColour(int colour);        // outside the mode's colours: the same
  void PrintText(std::string_view text, bool line_end);
  void PrintNumber(float value, bool line_end);

  int Row() const { return row_; }
  int Column() const { return column_; }  // columns + 1 while a wrap is pending
  int Colour() const { return colour_; }

  // Called by a real mode switch: cursor to row 1, column 1, colour 15.
  void ResetForMode();

  // " 1 ", "-3 ", " 250 ": sign place, digits, one trailing space. At most 7
  // significant digits; fractions as " 1.5 ", " .25 ", larger or smaller numbers
  // as " 1E+07 ", " 1.234568E-08 ".
  static std::string NumberPrintForm(float value);

 private:
  void Print(std::string_view text, bool line_end, bool number);
  void DrawGlyph(std::uint8_t code);
  void LineEnd();
  void ScrollWindow();

  Machine& machine_;
  int row_ = 1, column_ = 1, colour_ = 15;
};

}  // namespace machine

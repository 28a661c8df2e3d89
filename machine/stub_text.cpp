// Placeholder until the real service lands; delete this file with it.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

void Text::LocateText(int row, int column) {
  row_ = row;
  column_ = column;
}
void Text::SetTextColour(int colour) { colour_ = colour; }
void Text::PrintText(std::string_view, bool) {}
void Text::PrintNumber(float, bool) {}
void Text::ResetForMode() {
  row_ = 1;
  column_ = 1;
  colour_ = 15;
}
std::string Text::NumberPrintForm(float) { return {}; }

}  // namespace machine

// Placeholder until the real service lands; delete this file with it.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

// Passes mode changes and single pixels on to the Vga, and resets the text cursor only when the
// mode really changed.
void Display::SetMode(VideoMode mode) {
  if (machine_.vga().SetMode(mode, machine_.clock())) machine_.text().ResetForMode();
}
void Display::PutImage(int, int, std::span<const std::uint8_t>) {}
void Display::GetImage(int, int, int, int, std::span<std::uint8_t>) {}
void Display::DrawBox(int, int, int, int, int) {}
void Display::FillBox(int, int, int, int, int) {}
void Display::SetPixel(int x, int y, int colour) {
  // The cast keeps the low eight bits: colour 256 is stored as 0.
  if (machine_.vga().OnSurface(x, y)) machine_.vga().At(x, y) = static_cast<std::uint8_t>(colour);
}
int Display::GetPixel(int x, int y) const {
  // Stored pixels are 0..255, so -1 can only mean off the surface.
  return machine_.vga().OnSurface(x, y) ? machine_.vga().At(x, y) : -1;
}

}  // namespace machine

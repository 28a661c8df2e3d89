// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "machine/vga.hpp"

namespace machine {

class Machine;

// The drawing services of the 256-colour surface. Coordinates are pixels from the
// top-left corner (0, 0); callers that hold floats round them half to even first.
class Display {
 public:
  explicit Display(Machine& machine) : machine_(machine) {}

  // A switch to the mode already set changes nothing; any other switch clears the
  // screen, loads the default palette and resets the text cursor and colour.
  void SetMode(VideoMode mode);

  // Puts a SpriteImage block (width*8, height, pixels) at (x, y); it must lie wholly
  // on the surface and the span must hold all its pixels, else "Illegal function
  // call". A block of width or height 0 draws nothing, anywhere.
  void PutImage(int x, int y, std::span<const std::uint8_t> image);
  // Captures the rectangle between two corners (any order), which must lie wholly on
  // the surface, into `destination`, which must hold 4 + w*h bytes; else "Illegal
  // function call".
  void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> destination);
  void DrawBox(int x1, int y1, int x2, int y2, int colour);  // clipped
  void FillBox(int x1, int y1, int x2, int y2, int colour);  // corners clamped
  void SetPixel(int x, int y, int colour);                   // outside: ignored
  int GetPixel(int x, int y) const;                          // outside: -1

 private:
  Machine& machine_;
};

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/common/presentation.hpp"

namespace host {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Where a picture of `source` pixels lands in an output of `output` pixels.
struct PictureLayout {
  Rect target;          // the picture's rectangle in the output; black around it
  Size prescaled;       // sharp scaling: the whole-multiple size the picture is first blown up to
  bool smooth = false;  // the last step to `target` is linear rather than nearest
  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// The 320x200 mode's pixels were 1.2 times as tall as wide on a 4:3 monitor; the
// 640x480 mode's were square.
double PixelAspect(Size source, bool square_pixels);

PictureLayout LayOutPicture(Size source, Size output, Scaling scaling, bool square_pixels);

// The window's least size.
inline constexpr Size kLeastWindow{320, 240};

// The window's first size: the largest multiple of 320x240 that fits the desktop, or of
// 320x200 with square pixels.
Size InitialWindowSize(Size usable_desktop, bool square_pixels = false);

}  // namespace host

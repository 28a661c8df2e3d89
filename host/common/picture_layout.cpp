// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/picture_layout.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

Rect Centred(Size inner, Size output) {
  return {(output.w - inner.w) / 2, (output.h - inner.h) / 2, inner.w, inner.h};
}

// The largest rectangle of the picture's shape that fits the output.
Rect Fitted(Size source, Size output, double aspect) {
  const double shown_h = source.h * aspect;
  const double scale = std::min(output.w / double(source.w), output.h / shown_h);
  const Size size{std::max(1, int(std::lround(source.w * scale))),
                  std::max(1, int(std::lround(shown_h * scale)))};
  return Centred(size, output);
}

}  // namespace

double PixelAspect(Size source, bool square_pixels) {
  return !square_pixels && source.w == 320 && source.h == 200 ? 1.2 : 1.0;
}

PictureLayout LayOutPicture(Size source, Size output, Scaling scaling, bool square_pixels) {
  PictureLayout layout;
  if (source.w <= 0 || source.h <= 0 || output.w <= 0 || output.h <= 0)
    return layout;
  const double aspect = PixelAspect(source, square_pixels);

  if (scaling == Scaling::kInteger) {
    // Each picture pixel becomes kx by ky output pixels, ky the whole number nearest to
    // kx times the pixel's aspect.
    for (int kx = output.w / source.w; kx >= 1; --kx) {
      const int ky = std::max(1, int(std::lround(kx * aspect)));
      if (source.h * ky <= output.h) {
        layout.target = Centred({source.w * kx, source.h * ky}, output);
        layout.prescaled = {layout.target.w, layout.target.h};
        return layout;
      }
    }
    // A window too small for even one whole multiple shows the picture fitted instead.
    scaling = Scaling::kNearest;
  }

  layout.target = Fitted(source, output, aspect);
  if (scaling == Scaling::kSharp || scaling == Scaling::kCrt) {
    layout.prescaled = {source.w * std::max(1, layout.target.w / source.w),
                        source.h * std::max(1, layout.target.h / source.h)};
    layout.smooth = layout.prescaled != Size{layout.target.w, layout.target.h};
  } else {
    layout.prescaled = source;
  }
  return layout;
}

Size InitialWindowSize(Size usable_desktop, bool square_pixels) {
  const int height = square_pixels ? 200 : 240;
  const int multiple = std::max(1, std::min(usable_desktop.w / 320, usable_desktop.h / height));
  // The least window is 320x240: a 16:10 window starts at 640x400.
  const int least = square_pixels ? 2 : 1;
  return {320 * std::max(least, multiple), height * std::max(least, multiple)};
}

}  // namespace host

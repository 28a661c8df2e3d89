// SPDX-License-Identifier: GPL-3.0-or-later
// Says whether the X display shows a mouse pointer where it is now: "shown" when the
// cursor image has a pixel that is not wholly transparent, else "hidden".
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "pointer_probe: no X display\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) {
    std::fprintf(stderr, "pointer_probe: no cursor image\n");
    XCloseDisplay(display);
    return 2;
  }
  bool shown = false;
  const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
  for (unsigned long i = 0; i < count && !shown; ++i) shown = (image->pixels[i] >> 24) != 0;
  std::puts(shown ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <png.h>

#include <cstring>

namespace host {

// libpng reports errors by longjmp; every object that outlives a jump lives in the
// caller's frame, so no destructor is ever skipped. The message of the error that
// stopped libpng is kept here (png_create_*_struct's error pointer).
struct PngErrorState {
  char message[256] = {};
};

inline void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::strncpy(state->message, message, sizeof state->message - 1);
  png_longjmp(png, 1);
}

inline void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace host {

// The installed 64x64 icon's PNG file, embedded at build time (dist/CMakeLists.txt).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <png.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "host/common/frame_rgb.hpp"

namespace testing_support {

// Reads a PNG file back as 8-bit RGB with libpng itself, not with our writer's code.
inline std::optional<host::RgbImage> ReadPng(const std::filesystem::path& file) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str()))
    return std::nullopt;
  png.format = PNG_FORMAT_RGB;
  host::RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  if (!ok)
    return std::nullopt;
  return image;
}

}  // namespace testing_support

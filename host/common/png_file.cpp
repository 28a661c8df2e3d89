// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_file.hpp"

#include <png.h>

#include <cstring>

namespace host {

std::string WritePng(const std::filesystem::path& file, const RgbImage& image) {
  const std::size_t expected =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != expected) {
    return "the picture has no pixels";
  }
  // libpng's simplified interface reports errors in the struct instead of longjmp,
  // which would skip our destructors.
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  const int written =
      png_image_write_to_file(&png, file.c_str(), 0, image.rgb.data(), image.width * 3, nullptr);
  std::string error = written ? std::string() : std::string(png.message);
  if (!written && error.empty())
    error = "cannot write the file";
  png_image_free(&png);
  return error;
}

RgbaImage ReadPngRgba(std::span<const std::uint8_t> bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  RgbaImage image;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    return image;
  png.format = PNG_FORMAT_RGBA;
  if (png.width > 4096 || png.height > 4096) {  // no picture of ours is larger
    png_image_free(&png);
    return image;
  }
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0) {
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
  } else {
    image.rgba.clear();
  }
  png_image_free(&png);
  return image;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_file.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/common/png_encode.hpp"
#include "machine/host_path.hpp"

namespace host {

std::string WritePng(const std::filesystem::path& file, const RgbImage& image) {
  std::string error;
  const std::vector<std::uint8_t> bytes =
      EncodePng(image.width, image.height, image.rgb, {}, error);
  if (bytes.empty())
    return error;
  std::FILE* out = machine::OpenHostFile(file, "wb");
  if (out == nullptr)
    return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written)
    return "cannot write the file";
  return {};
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

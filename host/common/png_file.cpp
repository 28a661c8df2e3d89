// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/common/png_encode.hpp"

namespace host {

std::string WritePng(const std::filesystem::path& file, const RgbImage& image) {
  std::string error;
  const std::vector<std::uint8_t> bytes =
      EncodePng(image.width, image.height, image.rgb, {}, error);
  if (bytes.empty())
    return error;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr)
    return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written)
    return "cannot write the file";
  return {};
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_file.hpp"

#include <png.h>

#include <cstring>
#include <vector>

#include "host/common/output_file.hpp"
#include "host/common/png_encode.hpp"

namespace host {

namespace {

// The picture encoded and written whole, not yet in its place; null and `error` else.
std::unique_ptr<OutputFile> WrittenPng(const std::filesystem::path& file, const RgbImage& image,
                                       std::string& error) {
  // The empty palette makes EncodePng take three bytes a pixel, which is how image.rgb is laid
  // out.
  const std::vector<std::uint8_t> bytes =
      EncodePng(image.width, image.height, image.rgb, {}, error);
  if (bytes.empty())
    return nullptr;
  std::unique_ptr<OutputFile> out = OutputFile::Open(file, error);
  if (!out)
    return nullptr;
  // Nothing is in place after this write; the callers still have to call Finish or
  // FinishWithoutReplacing on the returned file.
  out->Stream().write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
  return out;
}

}  // namespace

std::string WritePng(const std::filesystem::path& file, const RgbImage& image) {
  std::string error;
  std::unique_ptr<OutputFile> out = WrittenPng(file, image, error);
  if (!out)
    return error;
  if (!out->Finish())
    return "cannot write the file";  // the part written is gone, an earlier file stays
  return {};
}

// `written` is assigned only when a name is won, so the caller passes it in empty to be able to
// tell "every name taken" from success: both return an empty string.
std::string WriteNewPng(const std::vector<std::filesystem::path>& names, const RgbImage& image,
                        std::filesystem::path& written) {
  if (names.empty())
    return "no name to write the picture under";
  std::string error;
  // The picture is encoded and written once, opened under the first name; the loop then only tries
  // to place that same file under each name in turn.
  std::unique_ptr<OutputFile> out = WrittenPng(names.front(), image, error);
  if (!out)
    return error;
  for (const std::filesystem::path& name : names) {
    switch (out->FinishWithoutReplacing(name)) {
      case OutputFile::Placed::kDone:
        written = name;
        return {};
      case OutputFile::Placed::kTaken:
        continue;
      // Only a taken name moves on to the next one; a real failure ends the search.
      case OutputFile::Placed::kFailed:
        return "cannot write the file";
    }
  }
  return {};  // every name taken: `written` stays empty
}

RgbaImage ReadPngRgba(std::span<const std::uint8_t> bytes) {
  png_image png;
  // libpng's simplified reader needs a zeroed struct with its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  RgbaImage image;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    return image;
  // Set after the header is read, since that call fills in the file's own format; this asks for
  // four bytes a pixel whatever the file holds.
  png.format = PNG_FORMAT_RGBA;
  // Tested before the buffer is sized, which keeps it to 4096 x 4096 x 4 bytes, 64 MiB.
  if (png.width > 4096 || png.height > 4096) {  // no picture of ours is larger
    png_image_free(&png);
    return image;
  }
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  // The size is set only once the pixels are in, so width 0 goes with every failure.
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

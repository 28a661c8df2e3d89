// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/png_image.hpp"

#include <csetjmp>
#include <cstring>
#include <string>

#include "host/common/libpng_errors.hpp"
#include "host/common/png_encode.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

using host::OnPngError;
using host::OnPngWarning;
using host::PngErrorState;

// Decodes PNG files held in memory through libpng and passes images to the PNG encoder. DecodePng
// checks the signature, creates libpng's structures, lets DecodeInto read the pixels, frees the
// structures and only then throws or fills in the colours. This struct is the read cursor that
// libpng's callback advances. Both encoding functions end in Encode, which tells RGB from indexed
// data by an empty palette.
struct MemoryReader {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
};

// png_error does not return, so the copy runs only when enough bytes are left. Comparing with the
// remainder avoids a sum that could overflow; position never passes size, so the subtraction
// cannot wrap.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->position)
    png_error(png, "file ends early");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// Decodes into `image`; returns false with state.message set when libpng gives up.
bool DecodeInto(png_structp png, png_infop info, MemoryReader& reader, PngImage& image,
                std::vector<png_bytep>& rows, Bytes& raw) {
  // libpng errors jump back to this point, and setjmp then returns non-zero. Such a jump runs no
  // destructors, so the vectors belong to the caller and no local that owns memory should be added
  // below.
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  // Must come before png_read_info, which applies the limits to the header. They keep the RGB
  // buffer below to at most 4096 * 4096 * 3 bytes, or 48 MiB.
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_read_info(png, info);

  const png_byte colour_type = png_get_color_type(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.indexed = colour_type == PNG_COLOR_TYPE_PALETTE;
  if (image.indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) == 0 || count <= 0) {
      png_error(png, "indexed image without a palette");
    }
    for (int i = 0; i < count; ++i) {
      image.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    }
    png_set_packing(png);  // 1, 2 and 4-bit indices become one byte each
  } else {
    // Grey, 16-bit and alpha images all become three 8-bit samples a pixel. Expanding can turn a
    // transparency chunk into an alpha channel, which the stripping then removes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
  }
  png_set_interlace_handling(png);
  // Has to follow the transformations: it updates the row size they lead to, which is read next.
  png_read_update_info(png, info);

  const std::size_t row_bytes = png_get_rowbytes(png, info);
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t height = static_cast<std::size_t>(image.height);
  // A 320-pixel row must take 320 bytes indexed or 960 as RGB; DecodePng's loops rely on rows
  // without padding.
  if (row_bytes != width * (image.indexed ? 1u : 3u))
    png_error(png, "unexpected pixel layout");
  raw.assign(row_bytes * height, 0);
  rows.resize(height);
  // The row pointers lead into raw, so raw must not be resized until reading is done.
  for (std::size_t y = 0; y < height; ++y) rows[y] = raw.data() + y * row_bytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

Bytes Encode(int width, int height, std::span<const std::uint8_t> pixels,
             std::span<const Rgb8> palette) {
  const std::size_t per_pixel = palette.empty() ? 3 : 1;
  if (width <= 0 || height <= 0 ||
      pixels.size() !=
          static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * per_pixel ||
      palette.size() > 256) {
    throw ToolError("internal error: bad image for PNG output");
  }
  std::string error;
  Bytes out = host::EncodePng(width, height, pixels, palette, error);
  if (out.empty())
    throw ToolError("PNG output failed: " + error);
  return out;
}

}  // namespace

PngImage DecodePng(std::span<const std::uint8_t> file, const std::string& name) {
  // The size is tested first because png_sig_cmp reads eight bytes.
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
    throw ToolError(name + ": not a PNG file");
  }
  PngErrorState state;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (png == nullptr)
    throw ToolError(name + ": out of memory");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw ToolError(name + ": out of memory");
  }
  MemoryReader reader{file.data(), file.size(), 0};
  PngImage image;
  std::vector<png_bytep> rows;
  Bytes raw;
  const bool ok = DecodeInto(png, info, reader, image, rows, raw);
  // Runs after success and failure alike, and before the throw, so libpng's memory is released
  // either way.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok)
    throw ToolError(name + ": damaged PNG: " + state.message);

  const std::size_t count =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  image.colours.resize(count);
  if (image.indexed) {
    image.indices = std::move(raw);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t index = image.indices[i];
      // An index byte can exceed the palette: with 16 entries, 15 is the last one accepted.
      if (index >= image.palette.size()) {
        const std::size_t w = static_cast<std::size_t>(image.width);
        throw ToolError(name + ": pixel (" + std::to_string(i % w) + ", " + std::to_string(i / w) +
                        ") uses palette index " + std::to_string(index) +
                        ", but the palette has only " + std::to_string(image.palette.size()) +
                        " entries");
      }
      image.colours[i] = image.palette[index];
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      image.colours[i] = {raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
    }
  }
  return image;
}

Bytes EncodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                       std::span<const Rgb8> palette) {
  // Encode would take an empty palette to mean RGB and expect three bytes a pixel.
  if (palette.empty())
    throw ToolError("internal error: bad image for PNG output");
  return Encode(width, height, indices, palette);
}

Bytes EncodeRgbPng(int width, int height, std::span<const Rgb8> colours) {
  Bytes raw;
  raw.reserve(3 * colours.size());
  for (const Rgb8& c : colours) raw.insert(raw.end(), {c.r, c.g, c.b});
  return Encode(width, height, raw, {});
}

}  // namespace tools

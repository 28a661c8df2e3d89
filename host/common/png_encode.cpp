// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_encode.hpp"

#include <csetjmp>
#include <cstring>

#include "host/common/libpng_errors.hpp"

namespace host {

namespace {

// Encodes pixels as a PNG in memory, either as RGB rows or as palette indexes. EncodePng checks
// the sizes, prepares palette and row pointers and owns the libpng structures, while EncodeFrom
// makes the writing calls and the callback appends each piece of output to the vector. A libpng
// error in those calls jumps back into EncodeFrom, which returns false, and the message saved in
// the error state is handed to the caller.
void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// An empty `entries` writes RGB rows, else indexed rows with that palette.
bool EncodeFrom(png_structp png, png_infop info, int width, int height,
                std::vector<png_color>& entries, std::vector<png_bytep>& rows,
                std::vector<std::uint8_t>& out) {
  // Returns 0 when first called and nonzero after a jump from OnPngError. It must run before the
  // calls below that can fail, and no object with a destructor may be created in this function
  // after it, as a jump would skip its destruction.
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               entries.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!entries.empty())
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  // Writes the header and palette, so both must be set by now.
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> pixels,
                                    std::span<const Rgb8> palette, std::string& error) {
  const std::size_t bytes_per_pixel = palette.empty() ? 3 : 1;
  // The row pointers are computed from width and height alone, so a short buffer would be read
  // past its end. A 2x2 picture needs exactly 12 bytes as RGB, or 4 with a palette.
  if (width <= 0 || height <= 0 || palette.size() > 256 ||
      pixels.size() !=
          static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytes_per_pixel) {
    error = "the picture has no pixels";
    return {};
  }
  std::vector<png_color> entries(palette.size());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    entries[i] = {palette[i].r, palette[i].g, palette[i].b};
  }
  PngErrorState state;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (png == nullptr) {
    error = "out of memory";
    return {};
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return {};
  }
  // libpng takes row pointers to non-const bytes but only reads through them.
  const std::size_t row_bytes = static_cast<std::size_t>(width) * bytes_per_pixel;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = const_cast<png_bytep>(pixels.data() + y * row_bytes);
  std::vector<std::uint8_t> out;
  const bool ok = EncodeFrom(png, info, width, height, entries, rows, out);
  // Runs on success and failure alike; the message outlives it because it lives in `state`.
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    error = state.message;
    return {};
  }
  return out;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/picture_file.hpp"

#include <algorithm>

#include "tools/tool_error.hpp"

namespace tools {
namespace {

// Writes pictures as .dmp bytes and reads them back. Encoding puts the pixels at a fixed offset,
// whereas decoding follows the offset in the header and takes the 768 bytes just before it as the
// palette. Both directions swap the colour order and flip the rows, so they undo each other.
// Decoding finishes its size and offset checks before it touches palette or pixels.
void PutLe32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// Makes no bounds check: the caller must know that four bytes exist from `at` on. The bytes 0E 03
// 00 00 give 0x30E, which is 782.
std::uint32_t GetLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

Bytes EncodeDmp(const Picture& picture) {
  const std::uint32_t size = kDmpPixelOffset + static_cast<std::uint32_t>(kPicturePixels);
  Bytes out = {'D', 'M'};
  out.reserve(size);
  PutLe32(out, size);
  PutLe32(out, 0);
  PutLe32(out, kDmpPixelOffset);
  for (const Rgb8& c : picture.palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
  }
  // Row 199 goes out first, starting at pixel 63680. The counter must be signed, or the test
  // against 0 would never end the loop.
  for (int y = kPictureHeight - 1; y >= 0; --y) {
    const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPictureWidth;
    out.insert(out.end(), row, row + kPictureWidth);
  }
  return out;
}

Picture DecodeDmp(std::span<const std::uint8_t> file, const std::string& name,
                  std::vector<std::string>& warnings) {
  if (file.size() < 2 || file[0] != 'D' || file[1] != 'M') {
    throw ToolError(name +
                    ": not a picture: the file does not begin with \"DM\" "
                    "(the game ends without a word)");
  }
  if (file.size() < 14) {
    throw ToolError(name + ": the file ends inside its 14-byte header (" +
                    std::to_string(file.size()) + " bytes)");
  }
  const std::uint32_t size_field = GetLe32(file, 2);
  // Held in 64 bits so that adding 64000 below cannot wrap for an offset near the 32-bit limit.
  const std::uint64_t offset = GetLe32(file, 10);
  if (offset < 768) {
    throw ToolError(name + ": the pixel offset " + std::to_string(offset) +
                    " is below 768: the palette would start before the file "
                    "(the game stops with an error)");
  }
  if (offset + kPicturePixels > file.size()) {
    // Subtracts only when the offset lies inside the file, as the unsigned difference would wrap
    // otherwise. A 1000-byte file with offset 782 holds 218 pixel bytes.
    const std::uint64_t held = offset >= file.size() ? 0 : file.size() - offset;
    throw ToolError(name + ": the file is short: it holds " + std::to_string(held) +
                    " of the 64000 pixel bytes at offset " + std::to_string(offset) +
                    " (the game would draw colour 0 for the missing ones)");
  }
  // At offset 768 the palette starts at byte 0, so the first colour is made partly of the magic
  // itself.
  if (offset < kDmpPixelOffset) {
    warnings.push_back(name + ": the palette overlaps the header (pixel offset " +
                       std::to_string(offset) + " < 782): header bytes are read as colours");
  }
  if (size_field != file.size()) {
    warnings.push_back(name + ": the size field says " + std::to_string(size_field) +
                       " bytes, the file has " + std::to_string(file.size()) +
                       " (the game does not use it)");
  }
  Picture picture;
  const std::size_t palette_at = static_cast<std::size_t>(offset) - 768;
  for (std::size_t i = 0; i < 256; ++i) {
    const std::size_t at = palette_at + 3 * i;
    picture.palette[i] = {file[at + 2], file[at + 1], file[at]};
  }
  const std::size_t pixels_at = static_cast<std::size_t>(offset);
  for (int r = 0; r < kPictureHeight; ++r) {
    const auto from = file.begin() + static_cast<std::ptrdiff_t>(pixels_at) + r * kPictureWidth;
    // The first row in the file lands in picture row 199, the last in row 0.
    std::copy(from, from + kPictureWidth,
              picture.pixels.begin() + (kPictureHeight - 1 - r) * kPictureWidth);
  }
  return picture;
}

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/picture.hpp"

#include <cstdint>
#include <string>

#include "gfx/byte_reads.hpp"
#include "gfx/retrace.hpp"
#include "machine/machine.hpp"

namespace gfx {

namespace {

// A picture file: "DM", the file size and the pixel offset D (32-bit, low byte first),
// the palette in the 768 bytes before D (blue, green, red; 8-bit levels), and from D
// on 200 rows of 320 pixels, the bottom row first.
constexpr std::string_view kPictureMagic = "DM";
constexpr std::int64_t kFileSizeOffset = 2;
constexpr std::int64_t kPixelOffsetOffset = 10;
constexpr std::int64_t kPaletteBytes = 768;
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kHoldRetraces = 46;

// b0 + 256 b1 + 65536 b2 + 16777216 b3 from four single-byte reads.
std::uint32_t ReadLittleEndian32(machine::Machine& m, machine::FileHandle file,
                                 std::int64_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value * 256u + ReadByte(m, file, offset + i);
  }
  return value;
}

// An 8-bit level as the DAC's 6 bits: divided by 4, the remainder dropped.
float DacLevel(std::uint8_t level) {
  return static_cast<float>(level / 4);
}

}  // namespace

void ShowPicture(machine::Machine& m, PaletteStore& store, std::string_view file_name,
                 float fade_flag) {
  BlackPalette(m);
  const machine::FileHandle file = m.files().OpenByteFile(file_name);
  const std::string host_path = m.files().HostPathOf(file);

  if (ReadLeadingBytes(m, file, static_cast<int>(kPictureMagic.size())) != kPictureMagic) {
    m.EndProgramFailed(host_path + ": not a picture file (it does not begin with \"DM\")");
  }
  ReadLittleEndian32(m, file, kFileSizeOffset);  // read as the game reads it, never used
  const std::int64_t pixels = ReadLittleEndian32(m, file, kPixelOffsetOffset);

  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      m.display().SetPixel(c, kHeight - 1 - r, ReadByte(m, file, pixels + kWidth * r + c));
    }
  }

  // A D below 768 puts the first palette bytes before the file; the reader refuses.
  Palette& p = store.working;
  const std::int64_t palette = pixels - kPaletteBytes;
  for (std::size_t i = 0; i < Palette::kEntries; ++i) {
    const std::int64_t entry = palette + 3 * static_cast<std::int64_t>(i);
    const std::uint8_t blue = ReadByte(m, file, entry);
    const std::uint8_t green = ReadByte(m, file, entry + 1);
    const std::uint8_t red = ReadByte(m, file, entry + 2);
    p.red[i] = DacLevel(red);
    p.green[i] = DacLevel(green);
    p.blue[i] = DacLevel(blue);
  }
  m.files().CloseFile(file);

  if (fade_flag == 1.0f) {
    FadeIn(m, store);
    for (int hold = 0; hold < kHoldRetraces; ++hold) WaitRetrace(m);
    FadeOut(m, store);
  }
}

}  // namespace gfx

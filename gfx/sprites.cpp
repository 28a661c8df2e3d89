// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/sprites.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "gfx/byte_reads.hpp"
#include "machine/machine.hpp"

namespace gfx {

namespace {

// A sprite file: "VSpr", width, height, a reserved byte, then the pixels row by row
// from the top.
constexpr std::string_view kSpriteMagic = "VSpr";
constexpr std::int64_t kWidthOffset = 4;
constexpr std::int64_t kHeightOffset = 5;
constexpr std::int64_t kReservedOffset = 6;
constexpr std::int64_t kPixelsOffset = 7;

std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string_view SpriteFileName(SpriteBank SpriteBanks::*bank, int slot) {
  for (const SpriteFile& file : kSpriteFiles) {
    if (file.bank == bank && file.slot == slot)
      return file.name;
  }
  return {};
}

void LoadAllSprites(machine::Machine& m, SpriteBanks& banks) {
  for (const SpriteFile& file : kSpriteFiles) {
    const std::string dos_name = ".\\sprites\\" + std::string(file.name) + ".spr";
    LoadOneSprite(m, dos_name, (banks.*file.bank).Slot(file.slot));
  }
}

void LoadOneSprite(machine::Machine& m, std::string_view file_name, std::span<std::uint8_t> slot) {
  const machine::FileHandle file = m.files().OpenByteFile(file_name);
  const std::string host_path = m.files().HostPathOf(file);

  const std::string magic = ReadLeadingBytes(m, file, static_cast<int>(kSpriteMagic.size()));
  if (magic != kSpriteMagic) {
    m.text().PrintText("Not a Vexley Sprite", false);
    m.text().PrintText(magic, true);
    m.EndProgramFailed(host_path + ": not a sprite file (it does not begin with \"VSpr\")");
  }

  const int width = ReadByte(m, file, kWidthOffset);
  const int height = ReadByte(m, file, kHeightOffset);
  ReadByte(m, file, kReservedOffset);  // read like the rest of the header, never used

  // Drawn at the top-left corner; each sprite covers its whole rectangle, so nothing
  // of an earlier one reaches this capture.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      m.display().SetPixel(x, y, ReadByte(m, file, kPixelsOffset + y * width + x));
    }
  }
  m.files().CloseFile(file);

  if (width == 0 || height == 0) {
    // No rectangle to capture: the slot holds the empty image, which draws nothing.
    std::fill(slot.begin(), slot.end(), std::uint8_t{0});
    return;
  }
  // Refused here rather than by the capture, so that the line on stderr names the file.
  if (width * height > kSpriteSlotPixels) {
    m.FatalError(machine::ErrorCode::kIllegalFunctionCall, machine::Service::kGetImage,
                 host_path + ": a " + SizeText(width, height) + " sprite is larger than its " +
                     std::to_string(kSpriteSlotPixels) + "-pixel slot");
  }
  if (!m.vga().OnSurface(width - 1, height - 1)) {
    m.FatalError(
        machine::ErrorCode::kIllegalFunctionCall, machine::Service::kGetImage,
        host_path + ": a " + SizeText(width, height) + " sprite does not fit on the screen");
  }
  m.display().GetImage(0, 0, width - 1, height - 1, slot);
}

}  // namespace gfx

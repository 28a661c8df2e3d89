// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "machine/clock.hpp"
#include "machine/default_palette.hpp"

namespace machine {

enum class VideoMode : std::uint8_t {
  kStartupText,  // the terminal the program was started from
  k320x200x256,  // the game's surface
  k640x480x16,   // the farewell screen's text mode
};

struct ModeGeometry {
  int width, height;
  int text_columns, text_rows;
  int glyph_height;
  int highest_colour;
};
ModeGeometry GeometryOf(VideoMode mode);

// The VGA as the game touches it: the pixel surface of the current mode, the DAC
// behind ports 0x3C7/0x3C8/0x3C9, and the status port 0x3DA driven by the clock.
class Vga {
 public:
  static constexpr int kMaxPixels = 640 * 480;

  const ModeGeometry& Geometry() const { return geometry_; }
  bool IsGraphics() const { return mode_ != VideoMode::kStartupText; }

  // Switches mode: every pixel becomes 0 and the DAC takes the default palette
  // (entries 0..15 only in the 16-colour mode). Returns false, changing nothing,
  // when the mode is already set.
  bool SetMode(VideoMode mode, RetraceClock& clock);

  // The surface of the current mode, rows top first.
  std::span<std::uint8_t> Pixels() {
    return {pixels_.data(), static_cast<std::size_t>(geometry_.width * geometry_.height)};
  }
  std::span<const std::uint8_t> Pixels() const {
    return {pixels_.data(), static_cast<std::size_t>(geometry_.width * geometry_.height)};
  }
  bool OnSurface(int x, int y) const {
    return x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height;
  }
  std::uint8_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(y * geometry_.width + x)];
  }

  const DacPalette& Dac() const { return dac_; }

  // DAC ports.
  void WriteDacReadIndex(std::uint8_t index);                      // 0x3C7
  void WriteDacWriteIndex(std::uint8_t index);                     // 0x3C8
  void WriteDacData(std::uint8_t value);                           // 0x3C9
  std::uint8_t ReadDacData();                                      // 0x3C9
  std::uint8_t ReadDacState() const;                               // 0x3C7
  std::uint8_t ReadDacWriteIndex() const { return write_index_; }  // 0x3C8

 private:
  VideoMode mode_ = VideoMode::kStartupText;
  ModeGeometry geometry_ = GeometryOf(VideoMode::kStartupText);
  std::array<std::uint8_t, kMaxPixels> pixels_{};
  DacPalette dac_ = DefaultPalette();
  std::uint8_t write_index_ = 0, read_index_ = 0;
  int write_component_ = 0, read_component_ = 0;
  bool last_access_was_read_ = false;
};

}  // namespace machine

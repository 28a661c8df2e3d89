// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/vga.hpp"

#include <algorithm>

namespace machine {

// Keeps the screen state for the current mode and imitates the DAC's port protocol. SetMode
// replaces geometry, pixels, palette and clock timing together. After that the DAC is reached by
// setting an index and then moving three data bytes per entry, with separate counters for reading
// and writing.
ModeGeometry GeometryOf(VideoMode mode) {
  switch (mode) {
    case VideoMode::k640x480x16:
      return {640, 480, 80, 30, 16, 15};
    case VideoMode::k320x200x256:
      return {320, 200, 40, 25, 8, 255};
    case VideoMode::kStartupText:
      break;
  }
  // The start-up terminal has no pixels of ours; its text goes to standard output.
  return {0, 0, 80, 25, 16, 15};
}

bool Vga::SetMode(VideoMode mode, RetraceClock& clock) {
  if (mode == mode_)
    return false;
  mode_ = mode;
  geometry_ = GeometryOf(mode);
  // Clears the whole buffer, not just the new mode's part, so a smaller mode leaves no old pixels
  // behind.
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  const DacPalette& def = DefaultPalette();
  const std::size_t entries = mode == VideoMode::k640x480x16 ? 16 : 256;
  // In the 16-colour mode entries 16..255 keep whatever the last mode left in them.
  std::copy_n(def.begin(), entries, dac_.begin());
  write_index_ = read_index_ = 0;
  write_component_ = read_component_ = 0;
  clock.SetTiming(mode == VideoMode::k640x480x16 ? kTiming60Hz : kTiming70Hz);
  return true;
}

void Vga::WriteDacReadIndex(std::uint8_t index) {
  read_index_ = index;
  // Setting an index starts again at red, dropping a half-finished triple.
  read_component_ = 0;
  last_access_was_read_ = true;
}

void Vga::WriteDacWriteIndex(std::uint8_t index) {
  write_index_ = index;
  write_component_ = 0;
  last_access_was_read_ = false;
}

void Vga::WriteDacData(std::uint8_t value) {
  Rgb6& entry = dac_[write_index_];
  // Levels have six bits: 63 stays 63, 64 becomes 0.
  const auto level = static_cast<std::uint8_t>(value & 63);
  if (write_component_ == 0)
    entry.r = level;
  if (write_component_ == 1)
    entry.g = level;
  if (write_component_ == 2)
    entry.b = level;
  // The index moves on only after blue: from index 5, six bytes fill entries 5 and 6.
  if (++write_component_ == 3) {
    write_component_ = 0;
    ++write_index_;  // wraps from 255 to 0 as the DAC's counter does
  }
  last_access_was_read_ = false;
}

std::uint8_t Vga::ReadDacData() {
  const Rgb6& entry = dac_[read_index_];
  const std::uint8_t level = read_component_ == 0   ? entry.r
                             : read_component_ == 1 ? entry.g
                                                    : entry.b;
  if (++read_component_ == 3) {
    read_component_ = 0;
    // As an 8-bit value this also wraps from 255 to 0.
    ++read_index_;
  }
  last_access_was_read_ = true;
  return level;
}

std::uint8_t Vga::ReadDacState() const {
  return last_access_was_read_ ? 0x03 : 0x00;
}

}  // namespace machine

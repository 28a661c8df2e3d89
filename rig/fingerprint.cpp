// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/fingerprint.hpp"

#include <sstream>

namespace rig {

// Feeds numbers, byte spans and whole frames into one running hash, a byte at a time, so the order
// of the calls matters.
void Fingerprint::Add(std::uint64_t number) {
  // Shifting makes the order independent of the host: 0x0102 adds 02, 01, then six zeros.
  for (int i = 0; i < 8; ++i) AddByte(static_cast<std::uint8_t>(number >> (8 * i)));
}

void Fingerprint::Add(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) AddByte(b);
}

void Fingerprint::Add(const machine::FrameView& frame) {
  Add(frame.retrace);
  Add(frame.graphics ? 1u : 0u);
  Add(static_cast<std::uint64_t>(frame.width));
  Add(static_cast<std::uint64_t>(frame.height));
  Add(frame.pixels);
  // A frame without a DAC adds nothing here.
  if (frame.dac) {
    for (const machine::Rgb6& c : *frame.dac) {
      AddByte(c.r);
      AddByte(c.g);
      AddByte(c.b);
    }
  }
}

std::string Fingerprint::Hex() const {
  std::ostringstream out;
  out << std::hex;
  // The width holds only for the next output, the hash itself.
  out.width(16);
  out.fill('0');
  out << hash_;
  return out.str();
}

}  // namespace rig

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "machine/host.hpp"

namespace rig {

// FNV-1a, 64 bits: small, and the same on every machine, for the fingerprints of
// recorded runs that the tests and the benchmarks compare.
class Fingerprint {
 public:
  void Add(std::uint64_t number);  // its eight bytes, lowest first
  void Add(std::span<const std::uint8_t> bytes);
  // The retrace, the mode, the size, the pixels and the DAC's levels.
  void Add(const machine::FrameView& frame);
  std::string Hex() const;  // 16 digits

 private:
  void AddByte(std::uint8_t b) { hash_ = (hash_ ^ b) * 0x100000001b3u; }
  std::uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace rig

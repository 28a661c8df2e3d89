// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gfx {

// A slot is 201 16-bit words: a SpriteImage header (width*8, height) and at most 398
// pixel bytes.
inline constexpr std::size_t kSpriteSlotBytes = 402;
inline constexpr int kSpriteSlotPixels = 398;

// A fixed number of image slots, all zero until a sprite file fills one.
class SpriteBank {
 public:
  explicit SpriteBank(int slot_count);

  int SlotCount() const { return slot_count_; }
  // The 402 bytes of slot `index` (0-based); an index outside the bank throws
  // std::out_of_range, so no slot ever reaches into its neighbour.
  std::span<std::uint8_t> Slot(int index);
  std::span<const std::uint8_t> Slot(int index) const;

 private:
  std::size_t Offset(int index) const;

  int slot_count_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace gfx

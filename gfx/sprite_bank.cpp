// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/sprite_bank.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gfx {

// Keeps all slots end to end in one zeroed buffer that is never resized here. A negative count
// gives an empty bank, and both Slot overloads go through Offset, which checks the index before
// any span is made.
SpriteBank::SpriteBank(int slot_count)
    : slot_count_(std::max(slot_count, 0)),
      bytes_(static_cast<std::size_t>(slot_count_) * kSpriteSlotBytes, std::uint8_t{0}) {}

std::size_t SpriteBank::Offset(int index) const {
  if (index < 0 || index >= slot_count_) {
    throw std::out_of_range("sprite slot " + std::to_string(index) + " outside a bank of " +
                            std::to_string(slot_count_));
  }
  // Slot 2 starts at byte 804.
  return static_cast<std::size_t>(index) * kSpriteSlotBytes;
}

std::span<std::uint8_t> SpriteBank::Slot(int index) {
  return std::span<std::uint8_t>(bytes_).subspan(Offset(index), kSpriteSlotBytes);
}

std::span<const std::uint8_t> SpriteBank::Slot(int index) const {
  return std::span<const std::uint8_t>(bytes_).subspan(Offset(index), kSpriteSlotBytes);
}

}  // namespace gfx

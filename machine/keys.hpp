// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

// A physical key, named by its scan code set 1 make code; keys that the PC sends
// behind an 0xE0 prefix (the grey arrows, Insert, Delete, ...) carry kExtendedKey.
using KeyId = std::uint16_t;
inline constexpr KeyId kExtendedKey = 0xE000;

constexpr std::uint8_t MakeCode(KeyId key) {
  return static_cast<std::uint8_t>(key & 0x7F);
}
constexpr bool IsExtended(KeyId key) {
  return (key & kExtendedKey) != 0;
}

// A few keys the game and its tests name directly.
namespace keys {
inline constexpr KeyId kEscape = 0x01;
inline constexpr KeyId k1 = 0x02, k2 = 0x03, k3 = 0x04, k4 = 0x05, k5 = 0x06;
inline constexpr KeyId kBackspace = 0x0E;
inline constexpr KeyId kTab = 0x0F;
inline constexpr KeyId kReturn = 0x1C;
inline constexpr KeyId kLeftShift = 0x2A;
inline constexpr KeyId kRightShift = 0x36;
inline constexpr KeyId kLeftCtrl = 0x1D;
inline constexpr KeyId kLeftAlt = 0x38;
inline constexpr KeyId kSpace = 0x39;
inline constexpr KeyId kUp = kExtendedKey | 0x48;
inline constexpr KeyId kLeft = kExtendedKey | 0x4B;
inline constexpr KeyId kRight = kExtendedKey | 0x4D;
inline constexpr KeyId kDown = kExtendedKey | 0x50;
inline constexpr KeyId kHome = kExtendedKey | 0x47;
inline constexpr KeyId kEnd = kExtendedKey | 0x4F;
inline constexpr KeyId kInsert = kExtendedKey | 0x52;
inline constexpr KeyId kDelete = kExtendedKey | 0x53;
inline constexpr KeyId kRightCtrl = kExtendedKey | 0x1D;
inline constexpr KeyId kRightAlt = kExtendedKey | 0x38;
inline constexpr KeyId kCapsLock = 0x3A;
inline constexpr KeyId kNumLock = 0x45;
inline constexpr KeyId kScrollLock = 0x46;
inline constexpr KeyId kPrintScreen = kExtendedKey | 0x37;
// Pause sends E1 1D 45 E1 9D C5 when pressed and nothing when released; its id only
// has to differ from NumLock's, whose make code it shares.
inline constexpr KeyId kPause = 0x0100 | 0x45;
}  // namespace keys

// The key's name in replay files: its SDL scancode name with the spaces removed
// ("Escape", "Return", "LeftShift", "Keypad8", "A", "5"). Names compare without case.
std::optional<KeyId> KeyFromName(std::string_view name);
std::string_view KeyName(KeyId key);  // empty for an unknown key
bool IsKnownKey(KeyId key);

// The key at a USB HID keyboard usage (the numbering SDL scancodes follow), if the PC
// keyboard has it. The ISO key beside Return (usage 50) sends 0x2B, as the US backslash
// key does, and shares its id.
std::optional<KeyId> KeyFromUsbUsage(int usage);

// The character a key types on a US layout, as the PC's keyboard handler gives it
// (0 for keys without one), plain and with Shift.
std::uint8_t UsCharacter(KeyId key, bool shift);

}  // namespace machine

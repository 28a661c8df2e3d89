// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/keys.hpp"

#include <array>

#include "machine/ascii.hpp"

namespace machine {

namespace {

// Looks keys up in one constant table, where a row ties a key id to its replay name, its US
// characters and its USB usage. Find picks a row by id for KeyName, IsKnownKey and UsCharacter,
// while KeyFromName and KeyFromUsbUsage scan the name and usage columns to get back to an id. Each
// search runs from the top and stops at the first match. The table is fixed, so the functions can
// be called in any order.
constexpr KeyId E(std::uint8_t make) {
  // The cast narrows the int that | produces; E(0x48) gives 0xE048, the same id as keys::kUp.
  return static_cast<KeyId>(kExtendedKey | make);
}

// One key of the PC keyboard: its id, its replay name, what it types on a US layout
// plain and with Shift (0: nothing), and its USB HID usage.
struct KeyEntry {
  // Has to be unique, since Find stops at the first row that matches: NumLock is 0x45 and Pause
  // 0x145, though MakeCode gives 0x45 for both.
  KeyId key;
  std::string_view name;
  // Letter rows need a lowercase letter here: Keyboard recognises letter keys by this column and
  // works out Ctrl strokes from it, C giving 'c' - 'a' + 1 = 3.
  std::uint8_t plain;
  // Caps Lock reaches this column too, but for letters alone, because Keyboard::StrokeFor flips
  // the shift flag for them before it asks.
  std::uint8_t shifted;
  int usage;
};

// The 102 keys of the PC keyboard, plus the three that later keyboards added (the two
// GUI keys and Application), which the PC's keyboard handler ignores.
constexpr std::array kKeyTable{
    KeyEntry{0x01, "Escape", 27, 27, 41},
    KeyEntry{0x02, "1", '1', '!', 30},
    KeyEntry{0x03, "2", '2', '@', 31},
    KeyEntry{0x04, "3", '3', '#', 32},
    KeyEntry{0x05, "4", '4', '$', 33},
    KeyEntry{0x06, "5", '5', '%', 34},
    KeyEntry{0x07, "6", '6', '^', 35},
    KeyEntry{0x08, "7", '7', '&', 36},
    KeyEntry{0x09, "8", '8', '*', 37},
    KeyEntry{0x0A, "9", '9', '(', 38},
    KeyEntry{0x0B, "0", '0', ')', 39},
    KeyEntry{0x0C, "-", '-', '_', 45},
    KeyEntry{0x0D, "=", '=', '+', 46},
    KeyEntry{0x0E, "Backspace", 8, 8, 42},
    KeyEntry{0x0F, "Tab", 9, 0, 43},  // Shift+Tab is the scan code alone
    KeyEntry{0x10, "Q", 'q', 'Q', 20},
    KeyEntry{0x11, "W", 'w', 'W', 26},
    KeyEntry{0x12, "E", 'e', 'E', 8},
    KeyEntry{0x13, "R", 'r', 'R', 21},
    KeyEntry{0x14, "T", 't', 'T', 23},
    KeyEntry{0x15, "Y", 'y', 'Y', 28},
    KeyEntry{0x16, "U", 'u', 'U', 24},
    KeyEntry{0x17, "I", 'i', 'I', 12},
    KeyEntry{0x18, "O", 'o', 'O', 18},
    KeyEntry{0x19, "P", 'p', 'P', 19},
    KeyEntry{0x1A, "[", '[', '{', 47},
    KeyEntry{0x1B, "]", ']', '}', 48},
    KeyEntry{0x1C, "Return", 13, 13, 40},
    KeyEntry{0x1D, "LeftCtrl", 0, 0, 224},
    KeyEntry{0x1E, "A", 'a', 'A', 4},
    KeyEntry{0x1F, "S", 's', 'S', 22},
    KeyEntry{0x20, "D", 'd', 'D', 7},
    KeyEntry{0x21, "F", 'f', 'F', 9},
    KeyEntry{0x22, "G", 'g', 'G', 10},
    KeyEntry{0x23, "H", 'h', 'H', 11},
    KeyEntry{0x24, "J", 'j', 'J', 13},
    KeyEntry{0x25, "K", 'k', 'K', 14},
    KeyEntry{0x26, "L", 'l', 'L', 15},
    KeyEntry{0x27, ";", ';', ':', 51},
    KeyEntry{0x28, "'", '\'', '"', 52},
    KeyEntry{0x29, "`", '`', '~', 53},
    KeyEntry{0x2A, "LeftShift", 0, 0, 225},
    KeyEntry{0x2B, "\\", '\\', '|', 49},
    KeyEntry{0x2C, "Z", 'z', 'Z', 29},
    KeyEntry{0x2D, "X", 'x', 'X', 27},
    KeyEntry{0x2E, "C", 'c', 'C', 6},
    KeyEntry{0x2F, "V", 'v', 'V', 25},
    KeyEntry{0x30, "B", 'b', 'B', 5},
    KeyEntry{0x31, "N", 'n', 'N', 17},
    KeyEntry{0x32, "M", 'm', 'M', 16},
    KeyEntry{0x33, ",", ',', '<', 54},
    KeyEntry{0x34, ".", '.', '>', 55},
    KeyEntry{0x35, "/", '/', '?', 56},
    KeyEntry{0x36, "RightShift", 0, 0, 229},
    KeyEntry{0x37, "Keypad*", '*', '*', 85},
    KeyEntry{0x38, "LeftAlt", 0, 0, 226},
    KeyEntry{0x39, "Space", ' ', ' ', 44},
    KeyEntry{0x3A, "CapsLock", 0, 0, 57},
    KeyEntry{0x3B, "F1", 0, 0, 58},
    KeyEntry{0x3C, "F2", 0, 0, 59},
    KeyEntry{0x3D, "F3", 0, 0, 60},
    KeyEntry{0x3E, "F4", 0, 0, 61},
    KeyEntry{0x3F, "F5", 0, 0, 62},
    KeyEntry{0x40, "F6", 0, 0, 63},
    KeyEntry{0x41, "F7", 0, 0, 64},
    KeyEntry{0x42, "F8", 0, 0, 65},
    KeyEntry{0x43, "F9", 0, 0, 66},
    KeyEntry{0x44, "F10", 0, 0, 67},
    KeyEntry{0x45, "Numlock", 0, 0, 83},
    KeyEntry{0x46, "ScrollLock", 0, 0, 71},
    // The keypad types its digits only while NumLock (or Shift) says so; the keyboard
    // decides that, this table gives the digit.
    KeyEntry{0x47, "Keypad7", '7', '7', 95},
    KeyEntry{0x48, "Keypad8", '8', '8', 96},
    KeyEntry{0x49, "Keypad9", '9', '9', 97},
    KeyEntry{0x4A, "Keypad-", '-', '-', 86},
    KeyEntry{0x4B, "Keypad4", '4', '4', 92},
    KeyEntry{0x4C, "Keypad5", '5', '5', 93},
    KeyEntry{0x4D, "Keypad6", '6', '6', 94},
    KeyEntry{0x4E, "Keypad+", '+', '+', 87},
    KeyEntry{0x4F, "Keypad1", '1', '1', 89},
    KeyEntry{0x50, "Keypad2", '2', '2', 90},
    KeyEntry{0x51, "Keypad3", '3', '3', 91},
    KeyEntry{0x52, "Keypad0", '0', '0', 98},
    KeyEntry{0x53, "Keypad.", '.', '.', 99},
    // The 102nd key, left of Z on ISO keyboards; SDL gives it no name.
    KeyEntry{0x56, "NonUSBackslash", '\\', '|', 100},
    KeyEntry{0x57, "F11", 0, 0, 68},
    KeyEntry{0x58, "F12", 0, 0, 69},
    KeyEntry{E(0x1C), "KeypadEnter", 13, 13, 88},
    KeyEntry{E(0x1D), "RightCtrl", 0, 0, 228},
    KeyEntry{E(0x35), "Keypad/", '/', '/', 84},
    KeyEntry{E(0x37), "PrintScreen", 0, 0, 70},
    KeyEntry{E(0x38), "RightAlt", 0, 0, 230},
    KeyEntry{keys::kPause, "Pause", 0, 0, 72},
    KeyEntry{E(0x47), "Home", 0, 0, 74},
    KeyEntry{E(0x48), "Up", 0, 0, 82},
    KeyEntry{E(0x49), "PageUp", 0, 0, 75},
    KeyEntry{E(0x4B), "Left", 0, 0, 80},
    KeyEntry{E(0x4D), "Right", 0, 0, 79},
    KeyEntry{E(0x4F), "End", 0, 0, 77},
    KeyEntry{E(0x50), "Down", 0, 0, 81},
    KeyEntry{E(0x51), "PageDown", 0, 0, 78},
    KeyEntry{E(0x52), "Insert", 0, 0, 73},
    KeyEntry{E(0x53), "Delete", 0, 0, 76},
    KeyEntry{E(0x5B), "LeftGUI", 0, 0, 227},
    KeyEntry{E(0x5C), "RightGUI", 0, 0, 231},
    KeyEntry{E(0x5D), "Application", 0, 0, 101},
};

// Usage 49 already fills the one usage field of the 0x2B row, and Find would not reach a second
// row with that id, so this usage is handled outside the table.
constexpr int kIsoHashUsage = 50;

// Gives a pointer into the constant table, or null for an id without a row. The whole id is
// compared, prefix included, so 0x1C finds Return and 0xE01C finds KeypadEnter.
const KeyEntry* Find(KeyId key) {
  for (const KeyEntry& entry : kKeyTable) {
    if (entry.key == key)
      return &entry;
  }
  return nullptr;
}

}  // namespace

std::optional<KeyId> KeyFromName(std::string_view name) {
  for (const KeyEntry& entry : kKeyTable) {
    if (SameIgnoringCase(entry.name, name))
      return entry.key;
  }
  return std::nullopt;
}

std::string_view KeyName(KeyId key) {
  const KeyEntry* entry = Find(key);
  return entry != nullptr ? entry->name : std::string_view{};
}

// Keyboard::Apply asks this before a press or release, so an id without a row changes neither the
// held keys nor the port byte.
bool IsKnownKey(KeyId key) {
  return Find(key) != nullptr;
}

std::optional<KeyId> KeyFromUsbUsage(int usage) {
  // As both keys share an id, Keyboard sees them as one: pressing the second while the first is
  // down is ignored, and letting go of either releases both.
  if (usage == kIsoHashUsage)
    return KeyId{0x2B};
  for (const KeyEntry& entry : kKeyTable) {
    if (entry.usage == usage)
      return entry.key;
  }
  return std::nullopt;
}

// Takes no account of NumLock, Caps Lock or Ctrl, which the caller settles. A 0 can mean an
// unknown key or a key without a character: Tab gives 9 plain and 0 with Shift.
std::uint8_t UsCharacter(KeyId key, bool shift) {
  const KeyEntry* entry = Find(key);
  if (entry == nullptr)
    return 0;
  return shift ? entry->shifted : entry->plain;
}

}  // namespace machine

#include "host/sdl/scancode_keys.hpp"

#include <array>

namespace host {

namespace {

using machine::kExtendedKey;

// Set 1 make codes by the key's place on the board; SDL's scancodes name the same
// places after the USB usage table.
constexpr std::array kTable = {
    ScancodeKey{SDL_SCANCODE_ESCAPE, 0x01},
    ScancodeKey{SDL_SCANCODE_1, 0x02},
    ScancodeKey{SDL_SCANCODE_2, 0x03},
    ScancodeKey{SDL_SCANCODE_3, 0x04},
    ScancodeKey{SDL_SCANCODE_4, 0x05},
    ScancodeKey{SDL_SCANCODE_5, 0x06},
    ScancodeKey{SDL_SCANCODE_6, 0x07},
    ScancodeKey{SDL_SCANCODE_7, 0x08},
    ScancodeKey{SDL_SCANCODE_8, 0x09},
    ScancodeKey{SDL_SCANCODE_9, 0x0A},
    ScancodeKey{SDL_SCANCODE_0, 0x0B},
    ScancodeKey{SDL_SCANCODE_MINUS, 0x0C},
    ScancodeKey{SDL_SCANCODE_EQUALS, 0x0D},
    ScancodeKey{SDL_SCANCODE_BACKSPACE, 0x0E},
    ScancodeKey{SDL_SCANCODE_TAB, 0x0F},
    ScancodeKey{SDL_SCANCODE_Q, 0x10},
    ScancodeKey{SDL_SCANCODE_W, 0x11},
    ScancodeKey{SDL_SCANCODE_E, 0x12},
    ScancodeKey{SDL_SCANCODE_R, 0x13},
    ScancodeKey{SDL_SCANCODE_T, 0x14},
    ScancodeKey{SDL_SCANCODE_Y, 0x15},
    ScancodeKey{SDL_SCANCODE_U, 0x16},
    ScancodeKey{SDL_SCANCODE_I, 0x17},
    ScancodeKey{SDL_SCANCODE_O, 0x18},
    ScancodeKey{SDL_SCANCODE_P, 0x19},
    ScancodeKey{SDL_SCANCODE_LEFTBRACKET, 0x1A},
    ScancodeKey{SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    ScancodeKey{SDL_SCANCODE_RETURN, 0x1C},
    ScancodeKey{SDL_SCANCODE_LCTRL, 0x1D},
    ScancodeKey{SDL_SCANCODE_A, 0x1E},
    ScancodeKey{SDL_SCANCODE_S, 0x1F},
    ScancodeKey{SDL_SCANCODE_D, 0x20},
    ScancodeKey{SDL_SCANCODE_F, 0x21},
    ScancodeKey{SDL_SCANCODE_G, 0x22},
    ScancodeKey{SDL_SCANCODE_H, 0x23},
    ScancodeKey{SDL_SCANCODE_J, 0x24},
    ScancodeKey{SDL_SCANCODE_K, 0x25},
    ScancodeKey{SDL_SCANCODE_L, 0x26},
    ScancodeKey{SDL_SCANCODE_SEMICOLON, 0x27},
    ScancodeKey{SDL_SCANCODE_APOSTROPHE, 0x28},
    ScancodeKey{SDL_SCANCODE_GRAVE, 0x29},
    ScancodeKey{SDL_SCANCODE_LSHIFT, 0x2A},
    ScancodeKey{SDL_SCANCODE_BACKSLASH, 0x2B},
    // The ISO board's key left of Return sits where the US board's backslash is.
    ScancodeKey{SDL_SCANCODE_NONUSHASH, 0x2B},
    ScancodeKey{SDL_SCANCODE_Z, 0x2C},
    ScancodeKey{SDL_SCANCODE_X, 0x2D},
    ScancodeKey{SDL_SCANCODE_C, 0x2E},
    ScancodeKey{SDL_SCANCODE_V, 0x2F},
    ScancodeKey{SDL_SCANCODE_B, 0x30},
    ScancodeKey{SDL_SCANCODE_N, 0x31},
    ScancodeKey{SDL_SCANCODE_M, 0x32},
    ScancodeKey{SDL_SCANCODE_COMMA, 0x33},
    ScancodeKey{SDL_SCANCODE_PERIOD, 0x34},
    ScancodeKey{SDL_SCANCODE_SLASH, 0x35},
    ScancodeKey{SDL_SCANCODE_RSHIFT, 0x36},
    ScancodeKey{SDL_SCANCODE_KP_MULTIPLY, 0x37},
    ScancodeKey{SDL_SCANCODE_LALT, 0x38},
    ScancodeKey{SDL_SCANCODE_SPACE, 0x39},
    ScancodeKey{SDL_SCANCODE_CAPSLOCK, 0x3A},
    ScancodeKey{SDL_SCANCODE_F1, 0x3B},
    ScancodeKey{SDL_SCANCODE_F2, 0x3C},
    ScancodeKey{SDL_SCANCODE_F3, 0x3D},
    ScancodeKey{SDL_SCANCODE_F4, 0x3E},
    ScancodeKey{SDL_SCANCODE_F5, 0x3F},
    ScancodeKey{SDL_SCANCODE_F6, 0x40},
    ScancodeKey{SDL_SCANCODE_F7, 0x41},
    ScancodeKey{SDL_SCANCODE_F8, 0x42},
    ScancodeKey{SDL_SCANCODE_F9, 0x43},
    ScancodeKey{SDL_SCANCODE_F10, 0x44},
    ScancodeKey{SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    ScancodeKey{SDL_SCANCODE_SCROLLLOCK, 0x46},
    ScancodeKey{SDL_SCANCODE_KP_7, 0x47},
    ScancodeKey{SDL_SCANCODE_KP_8, 0x48},
    ScancodeKey{SDL_SCANCODE_KP_9, 0x49},
    ScancodeKey{SDL_SCANCODE_KP_MINUS, 0x4A},
    ScancodeKey{SDL_SCANCODE_KP_4, 0x4B},
    ScancodeKey{SDL_SCANCODE_KP_5, 0x4C},
    ScancodeKey{SDL_SCANCODE_KP_6, 0x4D},
    ScancodeKey{SDL_SCANCODE_KP_PLUS, 0x4E},
    ScancodeKey{SDL_SCANCODE_KP_1, 0x4F},
    ScancodeKey{SDL_SCANCODE_KP_2, 0x50},
    ScancodeKey{SDL_SCANCODE_KP_3, 0x51},
    ScancodeKey{SDL_SCANCODE_KP_0, 0x52},
    ScancodeKey{SDL_SCANCODE_KP_PERIOD, 0x53},
    ScancodeKey{SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    ScancodeKey{SDL_SCANCODE_F11, 0x57},
    ScancodeKey{SDL_SCANCODE_F12, 0x58},
    // The keys the PC sends behind 0xE0.
    ScancodeKey{SDL_SCANCODE_KP_ENTER, kExtendedKey | 0x1C},
    ScancodeKey{SDL_SCANCODE_RCTRL, kExtendedKey | 0x1D},
    ScancodeKey{SDL_SCANCODE_KP_DIVIDE, kExtendedKey | 0x35},
    ScancodeKey{SDL_SCANCODE_PRINTSCREEN, kExtendedKey | 0x37},
    ScancodeKey{SDL_SCANCODE_RALT, kExtendedKey | 0x38},
    ScancodeKey{SDL_SCANCODE_HOME, kExtendedKey | 0x47},
    ScancodeKey{SDL_SCANCODE_UP, kExtendedKey | 0x48},
    ScancodeKey{SDL_SCANCODE_PAGEUP, kExtendedKey | 0x49},
    ScancodeKey{SDL_SCANCODE_LEFT, kExtendedKey | 0x4B},
    ScancodeKey{SDL_SCANCODE_RIGHT, kExtendedKey | 0x4D},
    ScancodeKey{SDL_SCANCODE_END, kExtendedKey | 0x4F},
    ScancodeKey{SDL_SCANCODE_DOWN, kExtendedKey | 0x50},
    ScancodeKey{SDL_SCANCODE_PAGEDOWN, kExtendedKey | 0x51},
    ScancodeKey{SDL_SCANCODE_INSERT, kExtendedKey | 0x52},
    ScancodeKey{SDL_SCANCODE_DELETE, kExtendedKey | 0x53},
    ScancodeKey{SDL_SCANCODE_LGUI, kExtendedKey | 0x5B},
    ScancodeKey{SDL_SCANCODE_RGUI, kExtendedKey | 0x5C},
    ScancodeKey{SDL_SCANCODE_APPLICATION, kExtendedKey | 0x5D},
};

// Indexed by scancode for the lookups of every key event; 0 means no PC key.
constexpr auto kByScancode = [] {
  std::array<machine::KeyId, SDL_NUM_SCANCODES> by{};
  for (const ScancodeKey& entry : kTable) by[static_cast<std::size_t>(entry.scancode)] = entry.key;
  return by;
}();

}  // namespace

std::span<const ScancodeKey> ScancodeTable() {
  return kTable;
}

std::optional<machine::KeyId> KeyOfScancode(SDL_Scancode scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
    return std::nullopt;
  const machine::KeyId key = kByScancode[static_cast<std::size_t>(scancode)];
  if (key == 0)
    return std::nullopt;
  return key;
}

}  // namespace host

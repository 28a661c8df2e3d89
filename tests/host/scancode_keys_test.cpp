// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's key table, tested without opening a window.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/scancode_keys.hpp"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace keys = machine::keys;

TEST(ScancodeTable, GivesTheGamesKeysTheirPcScanCodes) {
  const std::pair<SDL_Scancode, machine::KeyId> game_keys[] = {
      {SDL_SCANCODE_ESCAPE, keys::kEscape},
      {SDL_SCANCODE_1, keys::k1},
      {SDL_SCANCODE_2, keys::k2},
      {SDL_SCANCODE_3, keys::k3},
      {SDL_SCANCODE_4, keys::k4},
      {SDL_SCANCODE_5, keys::k5},
      {SDL_SCANCODE_RETURN, keys::kReturn},
      {SDL_SCANCODE_BACKSPACE, keys::kBackspace},
      {SDL_SCANCODE_SPACE, keys::kSpace},
      {SDL_SCANCODE_TAB, keys::kTab},
      {SDL_SCANCODE_LSHIFT, keys::kLeftShift},
      {SDL_SCANCODE_RSHIFT, keys::kRightShift},
      {SDL_SCANCODE_LCTRL, keys::kLeftCtrl},
      {SDL_SCANCODE_LALT, keys::kLeftAlt},
      {SDL_SCANCODE_UP, keys::kUp},
      {SDL_SCANCODE_DOWN, keys::kDown},
      {SDL_SCANCODE_LEFT, keys::kLeft},
      {SDL_SCANCODE_RIGHT, keys::kRight},
      {SDL_SCANCODE_HOME, keys::kHome},
      {SDL_SCANCODE_END, keys::kEnd},
      {SDL_SCANCODE_INSERT, keys::kInsert},
      {SDL_SCANCODE_DELETE, keys::kDelete},
      {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_P, 0x19},
      {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_L, 0x26},
      {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_KP_8, 0x48},
      {SDL_SCANCODE_NONUSHASH, 0x2B},
      {SDL_SCANCODE_PAUSE, keys::kPause},
      {SDL_SCANCODE_KP_ENTER, machine::kExtendedKey | 0x1C},
  };
  for (const auto& [scancode, key] : game_keys) {
    EXPECT_EQ(host::KeyOfScancode(scancode), key) << SDL_GetScancodeName(scancode);
  }
  // The keypad's 8 and the grey Up share a make code; only the 0xE0 prefix tells them apart.
  EXPECT_NE(host::KeyOfScancode(SDL_SCANCODE_KP_8), host::KeyOfScancode(SDL_SCANCODE_UP));
  EXPECT_EQ(host::KeyOfScancode(SDL_SCANCODE_UNKNOWN), std::nullopt);
  EXPECT_EQ(host::KeyOfScancode(SDL_SCANCODE_AUDIOPLAY), std::nullopt);
  EXPECT_EQ(host::KeyOfScancode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), std::nullopt);
}

TEST(ScancodeTable, EveryPcKeyHasOnePlaceAndTheReplayFilesName) {
  std::map<machine::KeyId, SDL_Scancode> seen;
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    const auto scancode = static_cast<SDL_Scancode>(i);
    const auto key = host::KeyOfScancode(scancode);
    // The ISO key beside Return is the only second name for a place on the board.
    if (!key || scancode == SDL_SCANCODE_NONUSHASH)
      continue;
    const auto [it, inserted] = seen.emplace(*key, scancode);
    EXPECT_TRUE(inserted) << SDL_GetScancodeName(scancode) << " and "
                          << SDL_GetScancodeName(it->second);
    // A replay names the key as SDL does, without the spaces; SDL leaves the ISO key
    // left of Z without a name, and the machine gives it one.
    std::string sdl_name = SDL_GetScancodeName(scancode);
    std::erase(sdl_name, ' ');
    if (sdl_name.empty()) {
      EXPECT_FALSE(machine::KeyName(*key).empty()) << i;
    } else {
      EXPECT_EQ(machine::KeyFromName(sdl_name), key) << sdl_name;
    }
  }
  EXPECT_EQ(seen.size(), 105u);  // the PC's 102 keys, the two GUI keys and Application
}

}  // namespace
#endif

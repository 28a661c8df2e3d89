#pragma once

#include <SDL_scancode.h>

#include <optional>
#include <span>

#include "machine/keys.hpp"

namespace host {

// A key by its physical place: the SDL scancode and the PC's scan code set 1 key.
struct ScancodeKey {
  SDL_Scancode scancode;
  machine::KeyId key;
};

// Every key of a PC's 102-key keyboard (and the Windows keys) that SDL can name.
std::span<const ScancodeKey> ScancodeTable();
std::optional<machine::KeyId> KeyOfScancode(SDL_Scancode scancode);

}  // namespace host

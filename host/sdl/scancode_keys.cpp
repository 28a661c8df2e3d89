// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/scancode_keys.hpp"

namespace host {

// SDL numbers its scancodes after the USB keyboard usage page, and the machine keeps
// its keys by that usage, so one table serves the replay names, the US characters and
// this lookup.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_UP == 82 &&
              SDL_SCANCODE_NONUSHASH == 50 && SDL_SCANCODE_RGUI == 231);

std::optional<machine::KeyId> KeyOfScancode(SDL_Scancode scancode) {
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES)
    return std::nullopt;
  return machine::KeyFromUsbUsage(static_cast<int>(scancode));
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_scancode.h>

#include <optional>

#include "machine/keys.hpp"

namespace host {

// The PC key at the place of an SDL scancode, if the PC keyboard has one there.
std::optional<machine::KeyId> KeyOfScancode(SDL_Scancode scancode);

}  // namespace host

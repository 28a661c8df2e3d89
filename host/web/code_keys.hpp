// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/keys.hpp"

namespace host::web {

// The PC key at a browser key's physical place: KeyboardEvent.code names the place
// ("KeyQ" is the key right of Tab whatever the layout prints on it), as the USB usage
// that the desktop's scancodes follow does.
std::optional<int> UsbUsageOfCode(std::string_view code);
std::optional<machine::KeyId> KeyOfCode(std::string_view code);

// The character a layout types (KeyboardEvent.key) in code page 437, or 0 where the PC
// has none: the machine then types the key's US character.
std::uint8_t Cp437Of(char32_t character);

}  // namespace host::web

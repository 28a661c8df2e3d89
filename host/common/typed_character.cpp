// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/typed_character.hpp"

#include "machine/cp437.hpp"
#include "machine/utf8.hpp"

namespace host {

std::uint8_t Cp437FromTyped(std::string_view utf8) {
  const auto code = machine::SingleCodePoint(utf8);
  if (!code)
    return 0;
  if (*code >= 0x20 && *code <= 0x7E)
    return static_cast<std::uint8_t>(*code);
  // The upper half only: below 0x80 the PC's pictures (☺, ♪, ⌂) are no typed characters.
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    if (machine::kCp437ToUnicode[byte] == *code)
      return static_cast<std::uint8_t>(byte);
  }
  return 0;
}

}  // namespace host

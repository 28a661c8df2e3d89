// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/typed_character.hpp"

#include <optional>

#include "machine/cp437.hpp"

namespace host {

namespace {

// The one code point `utf8` holds, if it holds exactly one and in its shortest form.
std::optional<char32_t> SingleCodePoint(std::string_view utf8) {
  if (utf8.empty())
    return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (utf8.size() != length)
    return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[i]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length])
    return std::nullopt;
  return code;
}

}  // namespace

std::uint8_t Cp437FromTyped(std::string_view utf8) {
  const auto code = SingleCodePoint(utf8);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/utf8.hpp"

namespace machine {

std::optional<CodePoint> FirstCodePoint(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80)
    return CodePoint{lead, 1};
  // The lead byte's high bits give the length, its low bits the top of the code; a stray
  // continuation byte (0x80..0xBF) matches no pattern and is refused.
  if ((lead & 0xE0) == 0xC0) {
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
  // Tested before the loop, which reads up to text[length - 1].
  if (text.size() < length)
    return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80)
      return std::nullopt;
    // Six more bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length, the smallest code that needs that many bytes: C0 80 decodes to 0, below
  // 0x80, and is refused.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return std::nullopt;
  return CodePoint{code, length};
}

std::optional<char32_t> SingleCodePoint(std::string_view text) {
  const auto first = FirstCodePoint(text);
  // Bytes left over after the first code point fail here, as does empty text.
  if (!first || first->length != text.size())
    return std::nullopt;
  return first->code;
}

void AppendUtf8(std::string& out, char32_t code) {
  // Replaced before the length is chosen, so it goes out as three bytes, EF BF BD.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    code = 0xFFFD;
  const auto byte = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

}  // namespace machine

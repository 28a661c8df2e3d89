// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/shown_text.hpp"

#include <cstdint>

#include "machine/ascii.hpp"

namespace machine {

namespace {

// Copies text byte by byte, replacing terminal control characters with hex escapes through
// AppendEscaped.
void AppendEscaped(std::string& out, std::uint8_t byte) {
  out += "\\x" + HexDigits(byte, 2);
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(out, byte);
    } else if (byte == 0xC2 && i + 1 < text.size() &&
               static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
               static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
      // Both bytes of the pair are escaped, and ++i uses up the second so the loop doesn't see it
      // again. A C2 that ends the text is copied unchanged.
      AppendEscaped(out, byte);
      AppendEscaped(out, static_cast<std::uint8_t>(text[++i]));
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace machine

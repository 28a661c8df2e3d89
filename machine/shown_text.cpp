// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/shown_text.hpp"

#include <cstdint>

#include "machine/ascii.hpp"
#include "machine/utf8.hpp"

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
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F)
        AppendEscaped(out, byte);
      else
        out += text[i];
      ++i;
      continue;
    }
    // Bytes that are no UTF-8, and the C1 controls, are shown byte by byte; a terminal
    // would show the first as garbage and may obey the second.
    const auto code = FirstCodePoint(text.substr(i));
    const std::size_t length = code ? code->length : 1;
    if (!code || code->code <= 0x9F) {
      for (std::size_t k = 0; k < length; ++k)
        AppendEscaped(out, static_cast<std::uint8_t>(text[i + k]));
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/json_text.hpp"

#include "machine/utf8.hpp"

namespace machine {

// Builds the literal by consuming `text` from the front, one character per pass, and appends to
// `out` without clearing it, so JsonString only supplies an empty string.
void AppendJsonString(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += '"';
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (byte >= 0x80) {
      const auto code = FirstCodePoint(text);
      if (!code) {
        out += "\\ufffd";
        // Skips a single byte, so a valid character right after a bad one is still decoded.
        text.remove_prefix(1);
        continue;
      }
      out += text.substr(0, code->length);
      text.remove_prefix(code->length);
      continue;
    } else {
      out += static_cast<char>(byte);
    }
    text.remove_prefix(1);
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// The code point that `text` starts with and the bytes it takes, when they are UTF-8 in
// its shortest form (no surrogate halves, nothing past U+10FFFF).
struct CodePoint {
  char32_t code = 0;
  std::size_t length = 0;
};
std::optional<CodePoint> FirstCodePoint(std::string_view text);

// The one code point `text` holds, if it holds exactly one.
std::optional<char32_t> SingleCodePoint(std::string_view text);

// `code` appended to `out` as UTF-8; a surrogate half or a number past U+10FFFF, which
// no UTF-8 holds, as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// Letters as DOS compares names: A to Z and a to z only; every other byte stays.
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string LowerAscii(std::string_view text);

// `text` without the spaces, tabs and line ends around it.
std::string_view Trimmed(std::string_view text);

bool SameIgnoringCase(std::string_view a, std::string_view b);

// `text` in double quotes, for messages: "SONG.MID".
std::string Quoted(std::string_view text);

// `value` as `count` hex digits, the highest first, in lower or upper case.
enum class HexCase { kLower, kUpper };
std::string HexDigits(std::uint32_t value, int count, HexCase letters = HexCase::kLower);

}  // namespace machine

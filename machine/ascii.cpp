// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/ascii.hpp"

#include <algorithm>

namespace machine {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos)
    return {};
  // A character that is not blank exists here, so the backward search finds one too: for " ab " it
  // gives 2 and `first` is 1, a length of 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

std::string HexDigits(std::uint32_t value, int count, HexCase letters) {
  const std::string_view digits =
      letters == HexCase::kUpper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text(static_cast<std::size_t>(std::max(count, 0)), '0');
  // Filled from the last digit back, so 0x2A with count 4 gives 002a; digits beyond `count` are
  // lost from the top.
  for (auto i = text.size(); i-- > 0; value >>= 4) text[i] = digits[value & 0xF];
  return text;
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/number_text.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace machine {

// Reads a decimal with strtod, checking the first character beforehand because strtod itself would
// accept leading spaces, a sign, "inf" or "nan".
std::optional<double> DecimalFrom(std::string_view text) {
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') ||
      text.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);
  char* stop = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &stop);
  // A stop short of the end refuses "1.5a" and a lone "."; errno refuses overflow such as "1e999".
  if (errno != 0 || stop != copy.c_str() + copy.size())
    return std::nullopt;
  return value;
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
// How PrintNumber writes a 32-bit float: as the PC's BASIC prints a single-precision
// number. A sign place (blank or "-"), at most 7 significant digits, one trailing
// blank. Whole numbers below 10,000,000 have no decimal point; fractions drop the
// leading zero (" .5 "); a number that would need more than 7 digits in that form
// is written with an exponent (" 1E+07 ", "-1.234568E-08 ").
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/text.hpp"

namespace machine {

namespace {
constexpr int kSignificantDigits = 7;
}  // namespace

std::string Text::NumberPrintForm(float value) {
  std::string form = std::signbit(value) && value != 0.0f ? "-" : " ";
  if (std::isnan(value))
    return " NaN ";
  if (std::isinf(value))
    return form + "Inf ";
  if (value == 0.0f)
    return " 0 ";

  // Round to 7 significant digits: "d.dddddde+XX". The C library rounds the exact
  // binary value, so a carry (9999999.5 -> 1.000000e+07) lands in the exponent.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.*e", kSignificantDigits - 1,
                static_cast<double>(std::fabs(value)));
  const std::string scientific = text.data();
  const std::size_t e_at = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, e_at - 2);
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const auto count = static_cast<int>(digits.size());

  if (exponent >= 0 && exponent < kSignificantDigits) {
    // Whole part, padded with zeros, then any fraction digits.
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= whole) {
      form += digits + std::string(whole - digits.size(), '0');
    } else {
      form += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else if (exponent < 0 && -exponent - 1 + count <= kSignificantDigits) {
    form += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    form += digits.substr(0, 1);
    if (count > 1)
      form += "." + digits.substr(1);
    std::snprintf(text.data(), text.size(), "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    form += text.data();
  }
  return form + " ";
}

}  // namespace machine

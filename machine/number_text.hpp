// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace machine {

// A decimal number as from_chars reads one (the browser build's library has no
// from_chars for floating point): digits with a point, maybe an exponent; no sign, no
// spaces, no hexadecimal, no "inf" or "nan".
std::optional<double> DecimalFrom(std::string_view text);

// The number that `text` is, all of it: no spaces, no "0x" (give `base` 16 instead), no
// sign where the type has none, nothing after the digits. Nothing when it is not one or
// does not fit the type. Whole numbers in `base`; floating-point ones as DecimalFrom.
template <typename Number>
std::optional<Number> NumberFrom(std::string_view text, int base = 10) {
  if constexpr (std::is_floating_point_v<Number>) {
    (void)base;
    const auto value = DecimalFrom(text);
    return value ? std::optional<Number>(static_cast<Number>(*value)) : std::nullopt;
  } else {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end)
      return std::nullopt;
    return value;
  }
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace machine {

// The longest line the line editor takes.
inline constexpr std::size_t kInputLineLimit = 255;

// What an edited line gives: leading blanks skipped; a text in double quotes up to the
// closing quote, else the text up to the first comma without its trailing spaces.
// Anything but blanks after that refuses the line (std::nullopt: "Redo from start").
std::optional<std::string> LineInputResult(std::string_view line);

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tools {

// The tools' version, the program's own ("1.0.0", or "1.0.0+5.g1a2b3c4" between
// releases). Made by the build.
std::string_view Version();

}  // namespace tools

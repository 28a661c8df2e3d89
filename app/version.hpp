// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace app {

// The program's version: the release's own ("1.0.0"), or in a build of a git checkout
// that is not the release's tagged commit, the release's version with the commit after
// a "+" ("1.0.0+5.g1a2b3c4", "1.0.0+g1a2b3c4.dirty"). Made by the build.
std::string_view Version();

}  // namespace app

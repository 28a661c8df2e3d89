// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/common/controls.hpp"

namespace app {

// The settings file's lines for the player's controls:
//   key-PCKEY = HOSTKEY[, HOSTKEY...]   those host keys stand for PCKEY (key-up = W)
//   pad-BUTTON = PCKEY                  a controller button stands for PCKEY (pad-x = 2)
// PCKEY and HOSTKEY are key names as in replay files; PCKEY may also be `pause` (the
// host's pause) or `none` (nothing). Nothing when `key` is neither kind of line, else the
// error text, empty when the line was taken.
std::optional<std::string> ApplyControlSetting(std::string_view key, std::string_view value,
                                               host::Controls& controls);

}  // namespace app

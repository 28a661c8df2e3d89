// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/common/controls.hpp"

namespace app {

// The settings file's lines for the player's controls:
//   key-PCKEY = HOSTKEY[, HOSTKEY...]    those host keys stand for PCKEY (key-up = W)
//   pad-BUTTON = PCKEY                   a controller button stands for PCKEY (pad-x = 2)
//   action-NAME = BINDING[, BINDING...]  what asks the host for an action
//                                        (action-screenshot = F11, pad-back)
// PCKEY and HOSTKEY are key names as in replay files; PCKEY may also be `pause` (the
// host's pause) or `none` (nothing). BINDING as host::ParseActionBinding reads it, or
// `none`.
//
// A key or button is either the game's or an action's. A key-/pad- line takes a key or
// button from an action's default binding; an action- line's binding wins over a key-/
// pad- line, and a later action- line over an earlier one. Each time one gives way a
// line says which won.
class ControlSettings {
 public:
  explicit ControlSettings(host::Controls& controls) : controls_(controls) {}

  // Nothing when `key` is none of the three kinds of line, else what the line makes the
  // player read: an error (the line is skipped) or notes; none when it was taken quietly.
  std::optional<std::vector<std::string>> Take(std::string_view key, std::string_view value,
                                               int line);
  // After the last line: the key-/pad- lines against the actions, as notes on the lines
  // that gave way or won.
  std::vector<std::pair<int, std::string>> Settle();

 private:
  struct Mapping {
    int line = 0;
    std::string setting;  // "key-up"
    host::Controls::Target target = 0;
  };
  std::string KeyMapping(std::string_view pc_name, std::string_view value, int line);
  std::string PadMapping(std::string_view button_name, std::string_view value, int line);
  std::vector<std::string> ActionBinding(std::string_view action_name, std::string_view value,
                                         int line);
  std::string Settle(const host::ActionBinding& binding, const Mapping& mapping,
                     std::string_view name);

  host::Controls& controls_;
  std::map<machine::KeyId, Mapping> mapped_keys_;
  std::map<host::PadButton, Mapping> mapped_buttons_;
  std::map<host::HostAction, int> bound_actions_;  // the line of each action- line
};

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace host {

// The one reading of the program's `key = value` files (the settings, and the state
// files of $XDG_STATE_HOME/dravick2): a line each, `#` starting a comment anywhere,
// spaces around key and value dropped, blank lines skipped. A line with no `=` or with
// nothing before it is kept as `malformed`, so that the settings file can name it.
struct KeyValueLine {
  int number = 0;  // from 1
  std::string_view key, value;
  bool malformed = false;
};
std::vector<KeyValueLine> KeyValueLines(std::string_view text);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace app {

// What the program finds around it when it starts.
struct Environment {
  std::filesystem::path working_directory = ".";
  std::filesystem::path installed_data;  // the game folder of an installed copy
  std::optional<std::filesystem::path> settings_file;
  // $XDG_STATE_HOME/dravick2 (~/.local/state/dravick2): what the game keeps between
  // runs. None for the tests, which then keep nothing.
  std::optional<std::filesystem::path> state_folder;
  std::ostream* out = nullptr;  // standard output: the start-up text screen, --help
  std::ostream* err = nullptr;  // standard error: one line per failure
  bool stdin_is_file = false, stdout_is_file = false;

  static Environment OfThisProcess();
};

}  // namespace app

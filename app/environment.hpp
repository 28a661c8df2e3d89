// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace app {

// What the program finds around it when it starts.
struct Environment {
  std::filesystem::path working_directory = ".";
  std::filesystem::path installed_data;  // the game folder of an installed copy
  std::optional<std::filesystem::path> settings_file;
  // $XDG_STATE_HOME/dravick2 (~/.local/state/dravick2): what the game keeps between
  // runs. None for the tests, which then keep nothing.
  std::optional<std::filesystem::path> state_folder;
  // Where F12's screenshots go unless the settings say: the pictures folder's "Dravick 2".
  std::filesystem::path screenshot_folder;
  std::ostream* out = nullptr;  // standard output: the start-up text screen, --help
  std::ostream* err = nullptr;  // standard error: one line per failure
  bool stdin_is_file = false, stdout_is_file = false;

  static Environment OfThisProcess();
};

// The pictures folder as xdg-user-dir finds it: XDG_PICTURES_DIR in the user-dirs.dirs
// file (`XDG_PICTURES_DIR="$HOME/Pictures"` or an absolute path), else the variable of
// that name when it is absolute, else ~/Pictures.
std::filesystem::path PicturesFolder(const std::filesystem::path& home,
                                     std::string_view user_dirs_text,
                                     const char* pictures_variable);

}  // namespace app

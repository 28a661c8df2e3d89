// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/environment.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace app {

namespace {

bool IsRegularFile(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// An XDG base directory: $VARIABLE when it is absolute, else ~/HOME_RELATIVE; the
// program's own folder in it.
std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* home_relative) {
  std::filesystem::path base;
  if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    base = std::filesystem::path(home) / home_relative;
  } else {
    return std::nullopt;
  }
  return base / "dravick2";
}

std::optional<std::filesystem::path> SettingsFile() {
  const auto folder = XdgFolder("XDG_CONFIG_HOME", ".config");
  if (!folder)
    return std::nullopt;
  return *folder / "dravick2.conf";
}

// An installed copy finds its game folder by the way from its own folder to it
// (bin/../share/dravick2, or games/../share/games/dravick2 in Debian's games layout),
// so a tree installed or moved to any prefix plays; else the folder it was configured for.
std::filesystem::path InstalledData() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside =
        (program.parent_path() / D2_DATA_FROM_PROGRAM).lexically_normal();
    if (std::filesystem::is_directory(beside, error))
      return beside;
  }
  return D2_INSTALLED_DATA_DIR;
}

}  // namespace

Environment Environment::OfThisProcess() {
  Environment env;
  std::error_code error;
  env.working_directory = std::filesystem::current_path(error);
  if (error)
    env.working_directory = ".";
  env.installed_data = InstalledData();
  env.settings_file = SettingsFile();
  env.state_folder = XdgFolder("XDG_STATE_HOME", ".local/state");
  env.out = &std::cout;
  env.err = &std::cerr;
  env.stdin_is_file = IsRegularFile(STDIN_FILENO);
  env.stdout_is_file = IsRegularFile(STDOUT_FILENO);
  return env;
}

}  // namespace app

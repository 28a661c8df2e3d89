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

std::optional<std::filesystem::path> SettingsFile() {
  // The XDG base directories: $XDG_CONFIG_HOME when it is absolute, else ~/.config.
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    config = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return config / "dravick2" / "dravick2.conf";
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
  env.out = &std::cout;
  env.err = &std::cerr;
  env.stdin_is_file = IsRegularFile(STDIN_FILENO);
  env.stdout_is_file = IsRegularFile(STDOUT_FILENO);
  return env;
}

}  // namespace app

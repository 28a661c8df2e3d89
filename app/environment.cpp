// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/environment.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "host/common/input_file.hpp"

namespace app {

// Windows finds its folders otherwise: windows/process_environment.cpp.
#ifndef _WIN32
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

// F12's folder unless the settings say: the pictures folder's "Dravick 2".
std::filesystem::path ScreenshotFolder() {
  const char* home = std::getenv("HOME");
  const std::filesystem::path home_folder = home && home[0] != '\0' ? home : ".";
  std::string user_dirs;
  // The desktop's own small file: one that is not a regular file of a sane size is not
  // read (a FIFO there would hold every start, /dev/zero fill the memory).
  if (const auto config = XdgFolder("XDG_CONFIG_HOME", ".config")) {
    host::InputFile file = host::ReadInputFile(config->parent_path() / "user-dirs.dirs", 64 * 1024);
    if (file.status == host::InputFile::Status::kRead)
      user_dirs = std::move(file.bytes);
  }
  return PicturesFolder(home_folder, user_dirs, std::getenv("XDG_PICTURES_DIR")) / "Dravick 2";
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
  env.screenshot_folder = ScreenshotFolder();
  env.out = &std::cout;
  env.err = &std::cerr;
  env.stdin_is_file = IsRegularFile(STDIN_FILENO);
  env.stdout_is_file = IsRegularFile(STDOUT_FILENO);
  return env;
}
#endif

std::filesystem::path PicturesFolder(const std::filesystem::path& home,
                                     std::string_view user_dirs_text,
                                     const char* pictures_variable) {
  std::optional<std::filesystem::path> found;
  while (!user_dirs_text.empty()) {
    const std::size_t end = std::min(user_dirs_text.find('\n'), user_dirs_text.size());
    std::string_view line = user_dirs_text.substr(0, end);
    user_dirs_text.remove_prefix(std::min(end + 1, user_dirs_text.size()));
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, kKey.size()) != kKey)
      continue;
    line.remove_prefix(start + kKey.size());
    const std::size_t close = line.find('"');
    if (close == std::string_view::npos)
      continue;
    const std::string_view value = line.substr(0, close);
    // The file's own forms: "$HOME/..." or an absolute path; the last such line counts.
    if (value == "$HOME")
      found = home;
    else if (value.starts_with("$HOME/"))
      found = home / value.substr(6);
    else if (value.starts_with('/'))
      found = std::filesystem::path(value);
  }
  if (found)
    return *found;
  if (pictures_variable != nullptr && pictures_variable[0] == '/')
    return pictures_variable;
  return home / "Pictures";
}

}  // namespace app

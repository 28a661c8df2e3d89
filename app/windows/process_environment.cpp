// SPDX-License-Identifier: GPL-3.0-or-later
// What the program finds around it on Windows: its folders are the user's known folders
// (settings roam with the user, what the game keeps stays on the machine, screenshots
// go to the Pictures folder) and the game folder is the one beside the .exe.
#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <iostream>
#include <system_error>

#include "app/environment.hpp"

namespace app {

namespace {

std::optional<std::filesystem::path> KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR folder = nullptr;
  std::optional<std::filesystem::path> found;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder)) && folder)
    found = std::filesystem::path(folder);
  CoTaskMemFree(folder);
  return found;
}

std::filesystem::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0)
      return ".";
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

bool IsFile(DWORD handle_name) {
  const HANDLE handle = GetStdHandle(handle_name);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) == FILE_TYPE_DISK;
}

}  // namespace

Environment Environment::OfThisProcess() {
  Environment env;
  std::error_code error;
  env.working_directory = std::filesystem::current_path(error);
  if (error)
    env.working_directory = ".";
  // The zip's layout: dravick2.exe with its game folder, data\, beside it.
  env.installed_data = ProgramFolder() / "data";
  if (const auto roaming = KnownFolder(FOLDERID_RoamingAppData))
    env.settings_file = *roaming / "dravick2" / "dravick2.conf";
  if (const auto local = KnownFolder(FOLDERID_LocalAppData))
    env.state_folder = *local / "dravick2";
  const auto pictures = KnownFolder(FOLDERID_Pictures);
  env.screenshot_folder = pictures ? *pictures / "Dravick 2" : env.working_directory / "Dravick 2";
  env.out = &std::cout;
  env.err = &std::cerr;
  env.stdin_is_file = IsFile(STD_INPUT_HANDLE);
  env.stdout_is_file = IsFile(STD_OUTPUT_HANDLE);
  return env;
}

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_folder.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "machine/host_path.hpp"

namespace app {

namespace {

// Picks the folder the game is read from. A folder that was asked for and the installed one are
// returned unchecked, while the working directory has to pass HoldsGame, which looks for the
// needed subfolders by name.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool HoldsGame(const std::filesystem::path& folder) {
  constexpr std::array<std::string_view, 4> kFolders = {"screen", "sprites", "levels", "music"};
  std::array<bool, 4> found{};
  std::error_code error;
  // A missing or unreadable folder sets error at once, so the loop is skipped and the answer is
  // false.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_directory(error))
      continue;
    const std::string name = machine::Utf8FromPath(it->path().filename());
    for (std::size_t i = 0; i < kFolders.size(); ++i) {
      if (SameWithoutCase(name, kFolders[i]))
        found[i] = true;
    }
  }
  return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
}

std::filesystem::path ChooseGameFolder(const std::optional<std::filesystem::path>& data,
                                       const std::filesystem::path& working_directory,
                                       const std::filesystem::path& installed) {
  // An absolute data path replaces working_directory altogether, as operator/ does; a relative one
  // is appended to it.
  if (data)
    return working_directory / *data;
  if (HoldsGame(working_directory))
    return working_directory;
  return installed;
}

}  // namespace app

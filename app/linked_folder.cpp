// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/linked_folder.hpp"

#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "host/common/level_link_zlib.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Builds a temporary game folder around a level link and deletes it with the object. The
// constructor decodes the link, makes a new folder, copies in the subfolders that Kept names and
// writes the link's levels beside them. A failure in these steps leaves path_ empty and error_
// set, and the destructor takes an empty path_ to mean there is nothing to remove.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The folders of the game that a link leaves as they are.
bool Kept(const fs::path& entry) {
  constexpr std::array<std::string_view, 3> kFolders = {"screen", "sprites", "music"};
  const std::string name = Lower(entry.filename().string());
  for (const std::string_view folder : kFolders) {
    if (name == folder)
      return true;
  }
  return false;
}

std::optional<fs::path> MakeTemporaryFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error)
    return std::nullopt;
#ifdef _WIN32
  // No mkdtemp on Windows: a name of this process's own, taken only when it is new.
  for (int n = 0; n < 100; ++n) {
    const fs::path folder =
        base / ("dravick2-link-" + std::to_string(_getpid()) + "-" + std::to_string(n));
    // False without an error means the name exists already, so a folder of another run is not
    // taken over; the next n is tried.
    if (fs::create_directory(folder, error))
      return folder;
  }
  return std::nullopt;
#else
  std::string pattern = (base / "dravick2-link-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, which then holds the new folder's name.
  if (mkdtemp(pattern.data()) == nullptr)
    return std::nullopt;
  return fs::path(pattern);
#endif
}

}  // namespace

LinkedFolder::LinkedFolder(std::string_view link, const fs::path& game_folder) {
  const host::LinkRead read = host::DecodeLink(link);
  if (!read.ok()) {
    error_ = "--link: " + read.error;
    return;
  }
  content_ = read.content;
  const auto folder = MakeTemporaryFolder();
  if (!folder) {
    error_ = "--link: no temporary folder could be made for the linked game";
    return;
  }
  path_ = *folder;
  std::error_code error;
  for (fs::directory_iterator it(game_folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error) && Kept(it->path()))
      fs::copy(it->path(), path_ / Lower(it->path().filename().string()),
               fs::copy_options::recursive, error);
    // Leaves before it.increment, which would clear the error of a failed copy.
    if (error)
      break;
  }
  if (!error)
    fs::create_directory(path_ / "levels", error);
  std::ofstream levels(path_ / "levels" / "Levels.txt", std::ios::binary);
  levels.write(content_.levels.data(), static_cast<std::streamsize>(content_.levels.size()));
  // Closing flushes, so a full disk shows in the stream's state tested next.
  levels.close();
  if (error || !levels) {
    error_ = "--link: the linked game could not be put together in " + path_.string() +
             (error ? " (" + error.message() + ")" : "");
    // error_ is worded before this, because remove_all overwrites error.
    fs::remove_all(path_, error);
    path_.clear();
  }
}

LinkedFolder::~LinkedFolder() {
  if (path_.empty())
    return;
  std::error_code error;
  fs::remove_all(path_, error);
}

}  // namespace app

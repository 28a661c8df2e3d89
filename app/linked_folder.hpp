// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/common/level_link.hpp"

namespace app {

// A game folder of its own for a level link: the given folder's pictures, sprites and
// song, copied, and the link's level file as levels/Levels.txt. It lives under the
// system's temporary folder and is removed with the object, so a link never writes into
// the installed game.
class LinkedFolder {
 public:
  // Reads `link` and builds the folder from `game_folder`; on failure path() is empty
  // and error() says why, in one line.
  LinkedFolder(std::string_view link, const std::filesystem::path& game_folder);
  ~LinkedFolder();
  LinkedFolder(const LinkedFolder&) = delete;
  LinkedFolder& operator=(const LinkedFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& error() const { return error_; }
  const host::LinkContent& content() const { return content_; }

 private:
  std::filesystem::path path_;
  std::string error_;
  host::LinkContent content_;
};

}  // namespace app

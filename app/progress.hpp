// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The highest level the player has reached, kept in $XDG_STATE_HOME/dravick2/progress:
// read at start for --continue and --level, raised as levels start to be played.

// The progress file as read at the start: the level kept (1 when there is none: nothing
// reached yet), and whether it could be read. One that cannot be read (mode 000, a
// folder there) is neither used nor ever written, so that the levels it holds are not
// lost; `notice` says so in one line.
struct KeptProgress {
  int level = 1;
  bool readable = true;
  std::string notice;
};
KeptProgress ReadProgress(const std::filesystem::path& file);
int ReadLevelReached(const std::filesystem::path& file);
// Keeps `level` when it is higher than the kept one: under a lock on the state folder,
// the file is read again and written only when `level` is higher than what it holds
// then, so that two copies of the game playing at once never lower it. A file that
// cannot be read is left as it is. Returns an empty string, or what went wrong.
std::string KeepLevelReached(const std::filesystem::path& file, int level);

// How many levels the game folder's level file holds as the game reads it: levels 1, 2,
// ... up to the one marked last; 0 when the file cannot be read or holds none.
int LevelsInGameFolder(const std::filesystem::path& folder);

// The menu's first level for --continue (`asked` 0) or --level N (`asked` N): the level
// reached, and any level up to it; the level file's last level when it holds fewer. An
// error text for a level out of reach.
struct StartLevel {
  int level = 1;
  std::string error;
};
StartLevel ChooseStartLevel(int asked, int reached, int levels_in_file);

}  // namespace app

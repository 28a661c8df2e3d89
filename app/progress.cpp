// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/progress.hpp"

#include <algorithm>

#include "host/common/input_file.hpp"
#include "host/common/replay_file.hpp"
#include "host/common/state_file.hpp"
#include "host/common/state_folder_lock.hpp"
#include "machine/dos_path.hpp"
#include "play/level_span.hpp"
#include "play/load_level.hpp"

namespace app {

namespace {

// Keeps the highest level reached in a state file, and turns the start level a player asks for
// into one that is allowed. Reading and raising go through the same host::ReadState, and both
// treat a refused file alike: its contents are not used and nothing is written over it.
// ChooseStartLevel opens no file; it works on two plain numbers, the level reached and the count
// from LevelsInGameFolder.
constexpr std::uintmax_t kMaxLevelFileBytes = 16 * 1024 * 1024;

// A file without a usable level number counts as level 1, so callers can compare without a special
// case.
int LevelOf(const host::StateFile& kept) {
  const auto level =
      host::StateNumber(kept.values, host::StateSetting(host::SettingHome::kProgressFile, "level"));
  return level ? static_cast<int>(*level) : 1;
}

std::string Unreadable(const std::filesystem::path& file, const host::StateFile& kept) {
  return file.string() + ": the progress file " + kept.reason;
}

}  // namespace

KeptProgress ReadProgress(const std::filesystem::path& file) {
  const host::StateFile kept = host::ReadState(file);
  if (kept.status == host::StateFile::Status::kRefused)
    return {1, false, Unreadable(file, kept) + "; the levels reached are neither used nor kept"};
  return {LevelOf(kept), true, {}};
}

int ReadLevelReached(const std::filesystem::path& file) {
  return ReadProgress(file).level;
}

std::string KeepLevelReached(const std::filesystem::path& file, int level) {
  // Too high a level for the menu is dropped without an error text, as there is nothing to report.
  if (level > host::kMaxMenuLevel)
    return {};
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Needs a name: an unnamed temporary would release the lock before the read, compare and write
  // below.
  const host::StateFolderLock lock(file.parent_path());
  const host::StateFile kept = host::ReadState(file);
  if (kept.status == host::StateFile::Status::kRefused)
    return Unreadable(file, kept) + "; it is left as it is";
  if (level <= LevelOf(kept))
    return {};
  return host::WriteStateFile(file, "The highest level reached, for --continue and --level.",
                              {{"level", std::to_string(level)}});
}

int LevelsInGameFolder(const std::filesystem::path& folder) {
  const machine::DosPath path = machine::ResolveDosName(play::kLevelFileName, folder);
  if (path.status != machine::DosPath::Status::kFound)
    return 0;
  const host::InputFile file = host::ReadInputFile(path.host_path, kMaxLevelFileBytes);
  if (file.status != host::InputFile::Status::kRead)
    return 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  return play::CountLevels({bytes, file.bytes.size()}, host::kMaxMenuLevel);
}

StartLevel ChooseStartLevel(int asked, int reached, int levels_in_file) {
  // With 12 reached and 10 levels in the file this is 10. A count of 0 means the file told
  // nothing, so the 12 stands.
  const int reachable =
      std::max(1, levels_in_file > 0 ? std::min(reached, levels_in_file) : reached);
  if (asked == 0)
    return {reachable, {}};
  // Negative numbers end here too, since only 0 means "continue".
  if (asked < 1 || asked > reachable) {
    return {1, "--level " + std::to_string(asked) + ": " +
                   (reachable == 1 ? std::string("only level 1 is reached yet")
                                   : "levels 1 to " + std::to_string(reachable) + " are reached")};
  }
  return {asked, {}};
}

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/progress.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "host/common/replay_file.hpp"
#include "host/common/state_file.hpp"
#include "machine/dos_path.hpp"
#include "play/load_level.hpp"
#include "tools/level_reader.hpp"

namespace app {

namespace {
// Keeps the highest level reached in a state file and decides from it where the menu may start.
// ReadLevelReached gives the kept number, LevelsInGameFolder counts what the level file holds, and
// ChooseStartLevel takes both to accept or refuse the level asked for.
constexpr std::uintmax_t kMaxLevelFileBytes = 16 * 1024 * 1024;
}

int ReadLevelReached(const std::filesystem::path& file) {
  const auto level = host::StateNumber(host::ReadStateFile(file), "level", 1, host::kMaxMenuLevel);
  return level ? static_cast<int>(*level) : 1;
}

std::string KeepLevelReached(const std::filesystem::path& file, int level) {
  // The file is read again on each call, so starting level 2 after reaching 5 writes nothing; that
  // too returns the empty string.
  if (level <= ReadLevelReached(file) || level > host::kMaxMenuLevel)
    return {};
  return host::WriteStateFile(file, "The highest level reached, for --continue and --level.",
                              {{"level", std::to_string(level)}});
}

int LevelsInGameFolder(const std::filesystem::path& folder) {
  const machine::DosPath path = machine::ResolveDosName(play::kLevelFileName, folder);
  std::error_code error;
  if (path.status != machine::DosPath::Status::kFound ||
      !std::filesystem::is_regular_file(path.host_path, error))
    return 0;
  const std::uintmax_t size = std::filesystem::file_size(path.host_path, error);
  if (error || size > kMaxLevelFileBytes)
    return 0;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path.host_path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Keeps just the bytes that arrived: the file may have shrunk since its size was taken, and one
  // that did not open leaves none.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  // Level 11's marker is level 1's again: a file without a last level goes round for ever.
  for (int level = 1; level <= host::kMaxMenuLevel; ++level) {
    const tools::LevelSpan span = tools::FindLevel(bytes, level);
    // Levels count up from 1 without a gap: if level 4 is not found the answer is 3, and if level
    // 1 is not, 0.
    if (span.found != tools::LevelSpan::Found::kYes)
      return level - 1;
    if (span.last)
      return level;
  }
  return host::kMaxMenuLevel;
}

StartLevel ChooseStartLevel(int asked, int reached, int levels_in_file) {
  // A count of 0 sets no limit: reached 7 with 5 levels in the file gives 5, with 0 gives 7.
  const int reachable =
      std::max(1, levels_in_file > 0 ? std::min(reached, levels_in_file) : reached);
  if (asked == 0)
    return {reachable, {}};
  if (asked < 1 || asked > reachable) {
    return {1, "--level " + std::to_string(asked) + ": " +
                   (reachable == 1 ? std::string("only level 1 is reached yet")
                                   : "levels 1 to " + std::to_string(reachable) + " are reached")};
  }
  return {asked, {}};
}

}  // namespace app

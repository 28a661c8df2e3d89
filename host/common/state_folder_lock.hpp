// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

namespace host {

// An advisory lock on a state folder, for a read and write that two copies of the game
// must not interleave (the progress). Waits a second at most for another copy to let
// go; `Held` says whether it was had.
class StateFolderLock {
 public:
  explicit StateFolderLock(const std::filesystem::path& folder);
  ~StateFolderLock();
  StateFolderLock(const StateFolderLock&) = delete;
  StateFolderLock& operator=(const StateFolderLock&) = delete;
  bool Held() const { return held_; }

 private:
  std::intptr_t lock_ = -1;  // the folder's descriptor, or on Windows the lock file's handle
  bool held_ = false;
};

}  // namespace host

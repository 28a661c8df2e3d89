// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/state_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace host {

StateFolderLock::StateFolderLock(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  lock_ = fd;
  // Another copy holds it for one read and one write: a few milliseconds.
  for (int tries = 0; tries < 100 && !held_; ++tries) {
    held_ = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!held_)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

StateFolderLock::~StateFolderLock() {
  if (lock_ >= 0)
    ::close(static_cast<int>(lock_));  // lets the lock go
}

}  // namespace host

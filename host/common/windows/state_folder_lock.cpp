// SPDX-License-Identifier: GPL-3.0-or-later
// The state folder's lock on Windows, which cannot lock a folder: a lock file in it,
// opened for nobody else to share and gone when it is closed.
#include <windows.h>

#include "host/common/state_folder_lock.hpp"

namespace host {

StateFolderLock::StateFolderLock(const std::filesystem::path& folder) {
  const std::wstring name = (folder / "lock").wstring();
  // Another copy holds it for one read and one write: a few milliseconds.
  for (int tries = 0; tries < 100 && !held_; ++tries) {
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    held_ = file != INVALID_HANDLE_VALUE;
    if (held_)
      lock_ = reinterpret_cast<std::intptr_t>(file);
    else
      ::Sleep(10);
  }
}

StateFolderLock::~StateFolderLock() {
  if (held_)
    ::CloseHandle(reinterpret_cast<HANDLE>(lock_));
}

}  // namespace host

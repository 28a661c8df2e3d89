// SPDX-License-Identifier: GPL-3.0-or-later
// ReadInputFile's calls on Windows: no FIFOs or devices among a user's files to block an
// open; what is left to check is that the name is a file on a disk, not a folder.
#include <windows.h>

#include <algorithm>
#include <string>

#include "host/common/input_file_system.hpp"

namespace host::input_system {

namespace {

// Turns a path into an open Win32 handle and reads from it in pieces. Open looks at the attributes
// first, so a missing name or a folder is told apart before CreateFileW is tried, and it fills
// reason only where a Windows call failed. Read works on the handle that Open stored, and the
// destructor closes it.
std::string ErrorText(DWORD error) {
  return "cannot be read (Windows error " + std::to_string(error) + ")";
}

HANDLE HandleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

ReadHandle::~ReadHandle() {
  if (HandleOf(handle_) != INVALID_HANDLE_VALUE)
    CloseHandle(HandleOf(handle_));
}

ReadHandle::Opened ReadHandle::Open(const std::filesystem::path& path, std::uintmax_t& size,
                                    std::string& reason) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return Opened::kMissing;
    reason = ErrorText(error);
    return Opened::kFailed;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Opened::kFolder;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = ErrorText(GetLastError());
    return Opened::kFailed;
  }
  // Stored before the type and size checks, so that the destructor also closes the file when one
  // of them returns early.
  handle_ = reinterpret_cast<std::intptr_t>(file);
  if (GetFileType(file) != FILE_TYPE_DISK)
    return Opened::kNotRegular;
  LARGE_INTEGER size_seen{};
  if (!GetFileSizeEx(file, &size_seen)) {
    reason = ErrorText(GetLastError());
    return Opened::kFailed;
  }
  // The caller's size is written only on the way to kOpen; every other result leaves it as it was.
  size = static_cast<std::uintmax_t>(size_seen.QuadPart);
  return Opened::kOpen;
}

long long ReadHandle::Read(char* bytes, std::size_t size, std::string& reason) {
  // ReadFile counts in a DWORD, so one call asks for 1 GiB at most: a request for 3 GiB brings
  // back no more than 1 GiB, and the caller must ask again for the rest.
  const auto want = static_cast<DWORD>(std::min<std::size_t>(size, std::size_t{1} << 30));
  DWORD n = 0;
  if (!ReadFile(HandleOf(handle_), bytes, want, &n, nullptr)) {
    reason = ErrorText(GetLastError());
    return -1;
  }
  return n;
}

}  // namespace host::input_system

// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no FIFOs or devices among a user's files to block an open; what is left to
// check is that the name is a file, not a folder, and that it stays within its size.
#include <windows.h>

#include <algorithm>
#include <string>

#include "host/common/input_file.hpp"

namespace host {

namespace {

std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0)
    return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

InputFile Refused(std::string reason) {
  InputFile file;
  file.status = InputFile::Status::kRefused;
  file.reason = std::move(reason);
  return file;
}

std::string ErrorText(DWORD error) {
  return "cannot be read (Windows error " + std::to_string(error) + ")";
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE)
      CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

InputFile ReadInputFile(const std::filesystem::path& path, std::uintmax_t max_bytes, bool read) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {};
    return Refused(ErrorText(error));
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Refused("is a folder");
  const Handle file_handle(CreateFileW(path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file_handle.get() == INVALID_HANDLE_VALUE)
    return Refused(ErrorText(GetLastError()));
  if (GetFileType(file_handle.get()) != FILE_TYPE_DISK)
    return Refused("is not a regular file");
  LARGE_INTEGER size_seen{};
  if (!GetFileSizeEx(file_handle.get(), &size_seen))
    return Refused(ErrorText(GetLastError()));
  const auto size = static_cast<std::uintmax_t>(size_seen.QuadPart);
  const std::string too_large = "is larger than " + SizeText(max_bytes);
  if (size > max_bytes)
    return Refused(too_large);

  InputFile file;
  file.status = InputFile::Status::kRead;
  if (!read)
    return file;
  // Room for one byte past the size seen, so that a file growing past the limit while
  // it is read is caught rather than read on.
  file.bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == file.bytes.size()) {
      if (got > max_bytes)
        return Refused(too_large);
      file.bytes.resize(std::min<std::uintmax_t>(2 * got, max_bytes + 1));
    }
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(file.bytes.size() - got, 1U << 30));
    DWORD n = 0;
    if (!ReadFile(file_handle.get(), file.bytes.data() + got, want, &n, nullptr))
      return Refused(ErrorText(GetLastError()));
    if (n == 0)
      break;
    got += n;
  }
  if (got > max_bytes)
    return Refused(too_large);
  file.bytes.resize(got);
  return file;
}

}  // namespace host

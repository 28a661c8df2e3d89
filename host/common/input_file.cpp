// SPDX-License-Identifier: GPL-3.0-or-later
// What an input file must be and how much of it is read, the same on every system; the
// calls it makes of the system are input_file_system.hpp's.
#include "host/common/input_file.hpp"

#include <algorithm>

#include "host/common/input_file_system.hpp"

namespace host {

namespace {

// Opens a path once and makes its checks on that descriptor, so the file judged is also the file
// read. Refusals share one helper that sets status and reason, while a missing file is simply the
// default result. The size is tested before reading and again as the buffer fills, because the
// file may change in between.
std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  // Only whole multiples are shown in MiB: 2097152 gives "2 MiB", but 1500000 stays "1500000
  // bytes".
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

}  // namespace

InputFile ReadInputFile(const std::filesystem::path& path, std::uintmax_t max_bytes, bool read) {
  using Opened = input_system::ReadHandle::Opened;
  input_system::ReadHandle handle;
  std::uintmax_t size = 0;
  std::string reason;
  switch (handle.Open(path, size, reason)) {
    case Opened::kMissing:
      return {};
    case Opened::kFolder:
      return Refused("is a folder");
    case Opened::kNotRegular:
      return Refused("is not a regular file");
    case Opened::kFailed:
      return Refused(reason);
    case Opened::kOpen:
      break;
  }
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
      file.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * got, max_bytes + 1)));
    }
    const long long n = handle.Read(file.bytes.data() + got, file.bytes.size() - got, reason);
    if (n < 0)
      return Refused(reason);
    if (n == 0)
      break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes)
    return Refused(too_large);
  file.bytes.resize(got);
  return file;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace host::input_system {

// What ReadInputFile (input_file.cpp) asks of the system, written once for POSIX
// (input_file_system.cpp) and once for Windows (windows/input_file_system.cpp): the
// checks of what stands at the name and the reading within the size are the same on
// both; only the opening, the looking and the reading differ.
class ReadHandle {
 public:
  ReadHandle() = default;
  ~ReadHandle();
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;

  // Opens `path` for reading without waiting (a FIFO with no writer would hold the open
  // for ever) and looks at it: kOpen with its `size`, or what stands there; kFailed with
  // `reason` ("cannot be read (...)").
  enum class Opened { kOpen, kMissing, kFolder, kNotRegular, kFailed };
  Opened Open(const std::filesystem::path& path, std::uintmax_t& size, std::string& reason);
  // Up to `size` bytes into `bytes`: the count, 0 at the end, or less than 0 with `reason`.
  long long Read(char* bytes, std::size_t size, std::string& reason);

 private:
  std::intptr_t handle_ = -1;  // a descriptor, or a Windows HANDLE
};

}  // namespace host::input_system

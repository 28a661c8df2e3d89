// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace machine {

class Machine;

using FileHandle = int;

// Content files opened by DOS name and read byte by byte at 1-based positions.
class Files {
 public:
  Files(Machine& machine, std::filesystem::path game_folder,
        std::filesystem::path working_directory);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Relative names start in the game folder; the song named on the command line
  // starts in the working directory. A missing file in an existing folder is created
  // empty; a missing folder is "Path not found"; DOS's forbidden characters are
  // "Bad file name".
  FileHandle OpenByteFile(std::string_view dos_name);
  // n bytes from position (1 = first byte); bytes at or past the end read as 0.
  std::string ReadByteAt(FileHandle handle, std::int32_t position, int count);
  void CloseFile(FileHandle handle);
  void CloseAll();

  // The length in bytes of an open file (0 for a handle that is not open); lets a
  // reader tell that a search has run past the end.
  std::int64_t SizeOf(FileHandle handle) const;

  // The host path an open handle refers to, for messages on stderr.
  std::string HostPathOf(FileHandle handle) const;

 private:
  struct OpenFile;
  Machine& machine_;
  std::filesystem::path game_folder_;
  std::filesystem::path working_directory_;
  std::map<FileHandle, std::unique_ptr<OpenFile>> open_;
  FileHandle next_handle_ = 1;
};

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/temp_folder.hpp"

#include <atomic>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace rig {

namespace fs = std::filesystem;

namespace {

// Makes and clears scratch folders. The public constructor and KeptAt both go through the private
// constructor, which empties the path and creates it anew; the flag it stores decides whether the
// destructor deletes the folder.
fs::path FreshName(std::string_view prefix) {
  static std::atomic<int> counter{0};
  return fs::temp_directory_path() /
         (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace

TempFolder::TempFolder(std::string_view prefix) : TempFolder(FreshName(prefix), true) {}

TempFolder TempFolder::KeptAt(const fs::path& kept) {
  return TempFolder(kept, false);
}

TempFolder::TempFolder(fs::path path, bool remove) : path_(std::move(path)), remove_(remove) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  if (!remove_)
    return;
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempFolder::Write(const fs::path& relative, std::string_view bytes) const {
  const fs::path full = path_ / relative;
  fs::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace rig

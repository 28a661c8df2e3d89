// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rig {

// A folder of its own under the system's temporary folder, removed again with the
// object. The name holds `prefix`, the process id and a count, so runs at the same time
// never share one.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "d2test");
  // The folder at `kept` instead, emptied first and left in place afterwards.
  static TempFolder KeptAt(const std::filesystem::path& kept);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file at `relative` (its folders are created).
  void Write(const std::filesystem::path& relative, std::string_view bytes) const;

 private:
  TempFolder(std::filesystem::path path, bool remove);

  std::filesystem::path path_;
  bool remove_ = true;
};

}  // namespace rig

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace machine {

// Where a DOS file name leads on the host.
struct DosPath {
  enum class Status {
    kFound,         // an existing entry that is not a folder
    kMissing,       // no such entry, but its folder exists
    kFolder,        // the name ends at a folder
    kBadFileName,   // a character DOS forbids, or no name at the end
    kPathNotFound,  // a folder on the way does not exist, or a drive other than C:
  };
  Status status = Status::kBadFileName;
  // The entry found, the file to create, or the path as far as the search got.
  std::filesystem::path host_path;
};

// Resolves a DOS name: "\" and "/" separate folders; "C:" is the host's root, and a
// name beginning with a separator starts there too; anything else starts in `base`.
// Each part is matched without regard to case, an exact match first.
DosPath ResolveDosName(std::string_view dos_name, const std::filesystem::path& base);

}  // namespace machine

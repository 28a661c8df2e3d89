// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

// A file the host reads for itself (the settings, a replay, the soundfont): taken only
// when it is a regular file of at most a sane size, so that a FIFO, a device, a link to
// /dev/zero or a file far larger than any real one can neither block the program nor
// fill its memory. It is opened without waiting (a FIFO with no writer would hold the
// open for ever) and looked at before a byte is read.
struct InputFile {
  enum class Status : std::uint8_t { kRead, kMissing, kRefused };
  Status status = Status::kMissing;
  std::string bytes;   // the whole file, when read and asked for
  std::string reason;  // why it was refused: "is a folder", "is not a regular file", ...
};

// Looks at `path` and, with `read`, reads it whole. A file larger than `max_bytes`
// (also one that grows past it while being read) is refused.
InputFile ReadInputFile(const std::filesystem::path& path, std::uintmax_t max_bytes,
                        bool read = true);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/byte_file.hpp"

#include "host/common/input_file.hpp"
#include "host/common/output_file.hpp"
#include "tools/tool_error.hpp"

namespace tools {

Bytes ReadFileBytes(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  // As the game takes its own files: a FIFO, a device or a file far larger than any of
  // the game's is refused before a byte is read.
  const host::InputFile file = host::ReadInputFile(path, max_bytes);
  if (file.status == host::InputFile::Status::kMissing)
    throw ToolError(path.string() + ": cannot open for reading");
  if (file.status == host::InputFile::Status::kRefused)
    throw ToolError(path.string() + ": " + file.reason);
  return Bytes(file.bytes.begin(), file.bytes.end());
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::string reason;
  const auto out = host::OutputFile::Open(path, reason);
  if (!out)
    throw ToolError(path.string() + ": " + reason);
  out->Stream().write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
  if (!out->Finish())
    throw ToolError(path.string() + ": write error");
}

}  // namespace tools

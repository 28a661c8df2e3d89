// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/byte_file.hpp"

#include <fstream>
#include <iterator>

#include "tools/tool_error.hpp"

namespace tools {

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload does not throw: for a missing path it returns false, and the open
  // below reports the failure.
  if (std::filesystem::is_directory(path, ec)) {
    throw ToolError(path.string() + ": is a folder, not a file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ToolError(path.string() + ": cannot open for reading");
  // The extra parentheses keep this from parsing as a function declaration. An empty file gives an
  // empty vector.
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    throw ToolError(path.string() + ": read error");
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    throw ToolError(path.string() + ": cannot open for writing");
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late failure, such as a full disk, sets the stream state
  // tested next; the destructor would drop it silently.
  out.close();
  if (!out)
    throw ToolError(path.string() + ": write error");
}

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/byte_reads.hpp"

#include <algorithm>
#include <limits>

#include "machine/machine.hpp"

namespace gfx {

// Reads content files by position through the file service and fills what lies past the end with
// zeros, so callers get a value for short files too.
std::uint8_t ReadByte(machine::Machine& m, machine::FileHandle file, std::int64_t offset) {
  const std::int64_t position = offset + 1;  // the file service counts from 1
  if (position > std::numeric_limits<std::int32_t>::max())
    return 0;
  // A far negative position stays negative here; a plain narrowing cast could wrap it to a valid
  // one, and the service would not refuse it.
  const auto clamped = static_cast<std::int32_t>(
      std::max<std::int64_t>(position, std::numeric_limits<std::int32_t>::min()));
  const std::string byte = m.files().ReadByteAt(file, clamped, 1);
  return byte.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(byte.front());
}

std::string ReadLeadingBytes(machine::Machine& m, machine::FileHandle file, int count) {
  std::string bytes = m.files().ReadByteAt(file, 1, count);
  bytes.resize(static_cast<std::size_t>(count), '\0');  // the service always gives `count`
  return bytes;
}

}  // namespace gfx

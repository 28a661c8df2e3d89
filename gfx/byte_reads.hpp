// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "machine/files.hpp"

namespace machine {
class Machine;
}

namespace gfx {

// One byte of an open content file at a 0-based offset, fetched by its own read.
// Offsets before the file go to the file service, which refuses them ("Bad record
// number"); offsets past what a DOS file can hold read as 0, like any byte past the end.
std::uint8_t ReadByte(machine::Machine& m, machine::FileHandle file, std::int64_t offset);

// `count` bytes from offset 0, as the magic tests read them.
std::string ReadLeadingBytes(machine::Machine& m, machine::FileHandle file, int count);

}  // namespace gfx

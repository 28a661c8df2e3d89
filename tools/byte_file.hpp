// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tools {

using Bytes = std::vector<std::uint8_t>;

// The largest file a tool reads unless told: far more than any of the game's files.
inline constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t{64} << 20;

// Whole-file reads and writes; a failure is a ToolError naming the file. Only a regular
// file of at most `max_bytes` is read; a file written appears only when whole.
Bytes ReadFileBytes(const std::filesystem::path& path, std::uintmax_t max_bytes = kMaxInputBytes);
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tools

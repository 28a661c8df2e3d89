// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/settings_table.hpp"

namespace host {

// What the program remembers between runs ($XDG_STATE_HOME/dravick2/): small text files
// of `key = value` lines (key_value_text.hpp), their keys the rows of the settings table
// for their file (settings_table.hpp).
using StateValues = std::map<std::string, std::string, std::less<>>;

// A state file as read: missing, read, or refused (not a regular file, larger than
// 64 KiB, unreadable: a state file only ever holds a few lines, anything else is not
// ours) with the reason. Read with the checked reader, so that a FIFO or a device there
// neither blocks nor fills the memory.
struct StateFile {
  enum class Status : std::uint8_t { kMissing, kRead, kRefused };
  Status status = Status::kMissing;
  StateValues values;
  std::string reason;  // "cannot be read (Permission denied)", "is a folder", ...
};
StateFile ReadState(const std::filesystem::path& file);
// The values alone: none when the file is missing or refused.
StateValues ReadStateFile(const std::filesystem::path& file);
StateValues ParseStateText(std::string_view text);

// Writes the values, under a comment line unless `comment` is empty, through the checked
// output (output_file.hpp: under a temporary name, put in place when whole), so that a
// run that stops halfway leaves the old file whole. Makes the folder when missing.
// Returns an empty string, or what went wrong.
std::string WriteStateFile(const std::filesystem::path& file, std::string_view comment,
                           const StateValues& values);

// A whole number in [low, high] from `values[key]`, or nothing.
std::optional<long> StateNumber(const StateValues& values, std::string_view key, long low,
                                long high);
// The same for a whole-number row of the settings table.
std::optional<long> StateNumber(const StateValues& values, const SettingSpec& setting);
// The row of `key` in `home`'s file; it must be there.
const SettingSpec& StateSetting(SettingHome home, std::string_view key);

}  // namespace host

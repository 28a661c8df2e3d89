// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// What the program remembers between runs ($XDG_STATE_HOME/dravick2/): small text files
// of `key = value` lines, `#` starting a comment.
using StateValues = std::map<std::string, std::string, std::less<>>;

// The file's values; none when it is missing, not a regular file, larger than 64 KiB or
// unreadable (a state file only ever holds a few lines: anything else is not ours).
StateValues ReadStateFile(const std::filesystem::path& file);
StateValues ParseStateText(std::string_view text);

// Writes the values under a comment line, through a temporary file renamed over the old
// one, so that a run that stops halfway leaves the old file whole. Makes the folder when
// missing. Returns an empty string, or what went wrong.
std::string WriteStateFile(const std::filesystem::path& file, std::string_view comment,
                           const StateValues& values);

// A whole number in [low, high] from `values[key]`, or nothing.
std::optional<long> StateNumber(const StateValues& values, std::string_view key, long low,
                                long high);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rig {

// A file of "key value" lines, '#' starting a comment, as the expected fingerprints of
// recorded runs are kept. A file that cannot be read gives no values.
std::map<std::string, std::string> ReadKeyValues(const std::filesystem::path& file);

}  // namespace rig

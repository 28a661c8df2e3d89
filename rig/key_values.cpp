// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/key_values.hpp"

#include <fstream>
#include <sstream>

namespace rig {

// Reads one key and value per line into a map, ignoring text from '#' on; a file that cannot be
// opened gives an empty map.
std::map<std::string, std::string> ReadKeyValues(const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string key, value;
    // Lines with fewer than two words are skipped; a repeated key keeps its last value.
    if (words >> key >> value)
      values[key] = value;
  }
  return values;
}

}  // namespace rig

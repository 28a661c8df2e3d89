// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/key_value_text.hpp"

#include <algorithm>

#include "machine/ascii.hpp"

namespace host {

// Splits text into numbered key and value lines without copying: the results are views into
// `text`, which must outlive them. Blank and comment lines still count, so numbers match the file.
std::vector<KeyValueLine> KeyValueLines(std::string_view text) {
  std::vector<KeyValueLine> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the clamp keeps the removal within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    line = machine::Trimmed(line.substr(0, std::min(line.find('#'), line.size())));
    if (line.empty())
      continue;
    const std::size_t eq = line.find('=');
    KeyValueLine parsed{number, {}, {}, eq == std::string_view::npos};
    if (!parsed.malformed) {
      parsed.key = machine::Trimmed(line.substr(0, eq));
      parsed.value = machine::Trimmed(line.substr(eq + 1));
      parsed.malformed = parsed.key.empty();
    }
    lines.push_back(parsed);
  }
  return lines;
}

}  // namespace host

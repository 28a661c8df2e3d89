// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tools {

// One thing `levels check` has to say. Rows and columns count from 1 as in a text
// editor (the game's cells count from 0); 0 means the finding has no such place.
struct LevelFinding {
  enum class Severity { kFault, kWarning };
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

  Severity severity = Severity::kFault;
  int level = 0;  // 0: the file as a whole
  int row = 0, column = 0;
  std::size_t offset = kNoOffset;  // where in the file, for line:column
  std::string message;
};

struct LevelSummary {
  int level = 0;
  int columns = 0, rows = 0;  // the drawn area
  int monsters = 0, gold = 0;
};

struct LevelCheckReport {
  std::vector<LevelFinding> findings;
  std::vector<LevelSummary> levels;  // the levels found where they belong, in order
  bool HasFaults() const;
};

// Walks the level set as the game does, from level 1 until the "Q" that ends it, and
// reports every fault the game would trip on.
LevelCheckReport CheckLevelFile(std::span<const std::uint8_t> file);

// One line per finding ("NAME:LINE:COL: error: level 2, row 3, column 5: ..."), then a
// summary.
void PrintLevelReport(const LevelCheckReport& report, std::span<const std::uint8_t> file,
                      const std::string& name, std::ostream& out);

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/level_check.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "tools/level_reader.hpp"

namespace tools {
namespace {

using Severity = LevelFinding::Severity;

// The game counts its read position in a 32-bit float, which stops advancing here.
constexpr std::size_t kLargestReadableFile = std::size_t{1} << 24;
constexpr int kMostLevels = 10;  // level 11 would find level 1's marker again
// CheckLevel warns from this level on, about the level that follows: the first one named is level
// 9.
constexpr int kLevelsWithPassword = 8;

std::string Quoted(std::uint8_t byte) {
  return std::string("'") + static_cast<char>(byte) + "'";
}

bool IsDigit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

// Column and row steps to the left, right, up and down; there are no diagonal moves.
constexpr std::array<std::pair<int, int>, 4> kSteps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The ordering is what lets cells go into a std::set. It compares columns first, so a region is
// walked, and its openings reported, column by column.
struct Cell {
  int column = 0, row = 0;
  friend auto operator<=>(const Cell&, const Cell&) = default;
};

// The cells a walker can reach from `from` (4-connected, through anything but walls).
std::set<Cell> Reachable(const MapText& map, Cell from) {
  std::set<Cell> seen{from};
  std::vector<Cell> todo{from};
  while (!todo.empty()) {
    const Cell cell = todo.back();
    todo.pop_back();
    for (const auto& [dc, dr] : kSteps) {
      const Cell next{cell.column + dc, cell.row + dr};
      if (!map.Holds(next.column, next.row) || map.At(next.column, next.row) == kWallCode)
        continue;
      if (seen.insert(next).second)
        todo.push_back(next);
    }
  }
  return seen;
}

// Which sides of `cell` lead off the stored map, as words.
std::string OpenSides(const MapText& map, Cell cell) {
  // The result is empty when the map holds all four neighbours. For a cell in the top-left corner
  // it is "left, up".
  std::string sides;
  const auto add = [&](int dc, int dr, const char* word) {
    if (map.Holds(cell.column + dc, cell.row + dr))
      return;
    sides += sides.empty() ? word : std::string(", ") + word;
  };
  add(-1, 0, "left");
  add(1, 0, "right");
  add(0, -1, "up");
  add(0, 1, "down");
  return sides;
}

// Walks the levels in file order, as the game would, and gathers findings and summaries in
// report_. The levels already read stay in read_, because later checks need to know where the
// level before ended and which map holds a given byte. Run moves the report out, so a Checker
// serves for one run.
class Checker {
 public:
  explicit Checker(std::span<const std::uint8_t> file) : file_(file) {}

  LevelCheckReport Run() {
    // A file of exactly 16777216 bytes still passes.
    if (file_.size() > kLargestReadableFile) {
      Add(Severity::kFault, 0, -1, -1, LevelFinding::kNoOffset,
          "the file is larger than 16 MiB: the game's read position cannot count that far");
      return std::move(report_);
    }
    // Ends when CheckLevel finds nothing to go on with, or at level 11, whose marker would be that
    // of level 11 - 10 = 1.
    for (int level = 1;; ++level) {
      if (level > kMostLevels) {
        Add(Severity::kFault, level, -1, -1, LevelFinding::kNoOffset,
            "the level set has no end: level " + std::to_string(level) +
                " would be found at the marker of level " + std::to_string(level - 10) +
                " (a file holds at most 10 levels, ended by \"Q\")");
        break;
      }
      if (!CheckLevel(level))
        break;
    }
    // Comes last because Add drops a warning on a byte that already has a fault. A digit in level
    // 1's map that was later taken for another level's marker is then reported once, as the fault.
    WarnAboutDigits();
    return std::move(report_);
  }

 private:
  // sound concerns only where the map begins and ends. Faults in its shape, such as a missing
  // start mark, leave it true.
  struct ReadLevel {
    int level = 0;
    LevelSpan span;
    MapText map;
    bool sound = false;  // found where it should be and checked in full
  };

  // Checks one level; false when the game could not go on to the next one.
  bool CheckLevel(int level) {
    // The steps below build on each other: find the level, check its marker, read and store its
    // map, check its end, then its shape. A false return ends the walk, either at the proper end
    // of the set or at a fault that would stop the game.
    const LevelSpan span = FindLevel(file_, level);
    const std::uint8_t marker = LevelMarker(level);
    const std::uint8_t next = LevelMarker(level + 1);
    if (span.found == LevelSpan::Found::kMarkerMissing) {
      Add(Severity::kFault, level, -1, -1, LevelFinding::kNoOffset,
          "the marker " + Quoted(marker) + " of level " + std::to_string(level) +
              " is not in the file (the game would search for it forever)");
      return false;
    }
    // Must run before this level is added to read_, since CheckMarker takes read_.back() for the
    // level before.
    bool sound = CheckMarker(level, span);
    if (span.found == LevelSpan::Found::kEndMissing) {
      Add(Severity::kFault, level, -1, -1, span.marker,
          "the map never ends: no " + Quoted(next) + " (the marker of level " +
              std::to_string(level + 1) + ") follows it, and the game would read on forever");
      return false;
    }
    // Stored even when the marker was at fault, so that the next level can be checked against this
    // one's end.
    read_.push_back({level, span, ReadMapText(file_, span.map_begin, span.map_end), false});
    // The reference holds only until read_ grows again; nothing further down in this method adds
    // to it.
    ReadLevel& read = read_.back();
    // CheckEnd stands on the left of && so that it runs, and reports, even when the marker was
    // already at fault.
    sound = CheckEnd(level, read) && sound;
    // A map cut at the wrong byte would only bring follow-on faults about its shape, so those
    // checks are skipped.
    if (sound)
      CheckShape(read);
    read.sound = sound;
    if (span.last) {
      // map_end is the closing marker and the byte after it the "Q", so the unread tail begins two
      // bytes on.
      WarnAboutTail(span.map_end + 2);
      return false;
    }
    // Nothing but blanks is left, so this level was meant to be the last one and lacks its "Q".
    // Other text there counts as the start of the next level.
    if (IsBlank(span.map_end + 1)) {
      Add(Severity::kFault, level, -1, -1, span.map_end,
          "no \"Q\" right after the closing marker " + Quoted(next) +
              ": the game would go on to look for level " + std::to_string(level + 1));
      return false;
    }
    if (level >= kLevelsWithPassword) {
      Add(Severity::kWarning, level + 1, -1, -1, LevelFinding::kNoOffset,
          "no password: the game shows none for this level");
    }
    return true;
  }

  // The marker must stand alone on its line, where the level before ended.
  bool CheckMarker(int level, const LevelSpan& span) {
    const std::size_t at = span.marker;
    const std::uint8_t marker = file_[at];
    // A marker on the very first byte of the file has no line end before it and is accepted.
    if (at > 0 && file_[at - 1] != '\n') {
      AddAt(at, "the digit " + Quoted(marker) + " is taken for the marker of level " +
                    std::to_string(level) + " (the game takes the first " + Quoted(marker) +
                    " of the file)");
      return false;
    }
    // A level's map_end is the marker that closes it, and the same byte has to open the next
    // level. Level 1 has no level before it to compare with.
    if (!read_.empty() && read_.back().span.map_end != at) {
      AddAt(at, "this " + Quoted(marker) + " is taken for the marker of level " +
                    std::to_string(level) + ", ahead of where level " + std::to_string(level - 1) +
                    " ends");
      return false;
    }
    // The size is tested first, so neither of the two bytes is read past the end of the file.
    if (at + 2 >= file_.size() || file_[at + 1] != '\r' || file_[at + 2] != '\n') {
      Add(Severity::kFault, level, -1, -1, at,
          "the marker must be followed by CR LF: the game skips the two bytes after it unseen");
      return false;
    }
    return true;
  }

  // The next level's marker must begin its own line.
  bool CheckEnd(int level, const ReadLevel& read) {
    const std::size_t at = read.span.map_end;
    const std::uint8_t next = file_[at];
    // The number of finished lines is also the index, from 0, of the row the digit stands in.
    // After 12 line ends that is row 12, which the report shows as 13.
    const int row = read.map.line_ends;
    const int column = static_cast<int>(read.map.rows.back().size());
    const bool line_start = file_[at - 1] == '\n';  // at >= 3: the marker and two bytes precede it
    const bool at_end = at + 1 >= file_.size();
    const std::uint8_t after = at_end ? 0 : file_[at + 1];
    // After a closing "2", the end of the file, a line end or "Q" is accepted. A line starting
    // "2#" is a map row with a digit in it, and so is a fault.
    if (line_start && (at_end || after == '\r' || after == '\n' || after == 'Q'))
      return true;
    Add(Severity::kFault, level, row, column, at,
        "the digit " + Quoted(next) +
            " ends the map early: the game takes it for the marker of level " +
            std::to_string(level + 1));
    return false;
  }

  // Runs only for levels whose begin and end are in order. It reports what the game could not hold
  // or draw, then openings and gold out of reach, and adds the level's summary last.
  void CheckShape(const ReadLevel& read) {
    const int level = read.level;
    const MapText& map = read.map;
    // The fault is placed on the first row too many: index kMapMaxRows, counted from 0.
    if (map.line_ends > kMapMaxRows) {
      Add(Severity::kFault, level, kMapMaxRows, -1, map.row_offsets[kMapMaxRows],
          "the map has " + std::to_string(map.line_ends) + " rows; it may have at most 16");
    }
    for (std::size_t r = 0; r < map.rows.size(); ++r) {
      if (map.rows[r].size() > static_cast<std::size_t>(kMapMaxColumns)) {
        Add(Severity::kFault, level, static_cast<int>(r), kMapMaxColumns,
            map.offsets[r][kMapMaxColumns],
            "the row is " + std::to_string(map.rows[r].size()) +
                " columns long; the game draws only 40");
      }
    }
    if (map.starts.empty()) {
      Add(Severity::kFault, level, -1, -1, read.span.marker,
          "no start mark \"S\": the hero would start where he stood in the level before");
    }
    // Begins at the second mark. As the last one counts for the game, the hero's search below
    // starts from starts.back().
    for (std::size_t i = 1; i < map.starts.size(); ++i) {
      Add(Severity::kFault, level, map.starts[i].row, map.starts[i].column, map.starts[i].offset,
          "a second start mark \"S\": the game would take the last one");
    }
    // Counted from 0, index kMaxMonsters is the first mark beyond the limit. Those marks are left
    // out of the search for openings and of the summary too.
    for (std::size_t i = kMaxMonsters; i < map.monsters.size(); ++i) {
      const MapMark& g = map.monsters[i];
      Add(Severity::kFault, level, g.row, g.column, g.offset,
          "monster mark number " + std::to_string(i + 1) + ": the game holds at most 5 monsters");
    }

    std::set<Cell> hero;
    if (!map.starts.empty()) {
      const MapMark& s = map.starts.back();
      hero = Reachable(map, {s.column, s.row});
      ReportOpenings(read, hero, "the hero");
    }
    // Starts with the hero's region, so a monster in the same area does not report the same
    // openings again. Each further region is added once searched, which covers monsters that share
    // one.
    std::set<Cell> reported = hero;
    const std::size_t monsters = std::min<std::size_t>(map.monsters.size(), kMaxMonsters);
    for (std::size_t i = 0; i < monsters; ++i) {
      const Cell from{map.monsters[i].column, map.monsters[i].row};
      if (reported.contains(from))
        continue;
      const std::set<Cell> region = Reachable(map, from);
      ReportOpenings(read, region, "a monster");
      reported.insert(region.begin(), region.end());
    }

    // last_stored_column counts from 0, so with the limit of 40 a last column of 27 gives a width
    // of 28, and one of 45 is capped to 40.
    LevelSummary summary{level, std::min(map.last_stored_column, kMapMaxColumns - 1) + 1,
                         map.line_ends, static_cast<int>(monsters), 0};
    for (int r = 0; r <= std::min(map.line_ends, kGridRows - 1); ++r) {
      const auto& row = map.rows[static_cast<std::size_t>(r)];
      for (int c = 0; c < std::min(static_cast<int>(row.size()), kMapMaxColumns); ++c) {
        if (row[static_cast<std::size_t>(c)] != kGoldCode)
          continue;
        ++summary.gold;
        // Without a start mark the hero's region is empty and all gold would seem out of reach;
        // the missing mark is already reported, so the test is skipped.
        if (!map.starts.empty() && !hero.contains(Cell{c, r})) {
          Add(Severity::kFault, level, r, c,
              map.offsets[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
              "the hero cannot reach this gold");
        }
      }
    }
    // Placed at the level's marker, as there is no cell to point to. If the start mark is missing
    // too, that fault already holds this byte and Add drops the warning.
    if (summary.gold == 0) {
      Add(Severity::kWarning, level, -1, -1, read.span.marker,
          "the level holds no gold: it ends as soon as the hero first arrives in a cell");
    }
    report_.levels.push_back(summary);
  }

  // Reports one fault for each cell at the map's edge, naming all its open sides together. A
  // region closed in by walls reports nothing.
  void ReportOpenings(const ReadLevel& read, const std::set<Cell>& region, const std::string& who) {
    for (const Cell& cell : region) {
      const std::string sides = OpenSides(read.map, cell);
      if (sides.empty())
        continue;
      Add(Severity::kFault, read.level, cell.row, cell.column,
          read.map
              .offsets[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)],
          "an opening: " + who + " can leave the map here (" + sides + ")");
    }
  }

  void WarnAboutDigits() {
    for (const ReadLevel& read : read_) {
      // Where a level begins or ends at the wrong byte, its text may not be a real map, so its
      // digits are left alone.
      if (!read.sound)
        continue;
      for (std::size_t r = 0; r < read.map.rows.size(); ++r) {
        for (std::size_t c = 0; c < read.map.rows[r].size(); ++c) {
          const std::uint8_t byte = read.map.rows[r][c];
          if (!IsDigit(byte))
            continue;
          Add(Severity::kWarning, read.level, static_cast<int>(r), static_cast<int>(c),
              read.map.offsets[r][c],
              "the digit " + Quoted(byte) +
                  " is open floor here, but a digit in a map may be taken for a level marker");
        }
      }
    }
  }

  void WarnAboutTail(std::size_t from) {
    for (std::size_t at = from; at < file_.size(); ++at) {
      if (file_[at] == '\r' || file_[at] == '\n' || file_[at] == ' ' || file_[at] == '\t')
        continue;
      // Only the first byte that is not blank is reported; one warning stands for the whole tail.
      Add(Severity::kWarning, 0, -1, -1, at, "the bytes after the closing \"Q\" are never read");
      return;
    }
  }

  // Also true when from lies at or past the end of the file, where nothing is left to look at.
  bool IsBlank(std::size_t from) const {
    for (std::size_t at = from; at < file_.size(); ++at) {
      if (file_[at] != '\r' && file_[at] != '\n' && file_[at] != ' ' && file_[at] != '\t') {
        return false;
      }
    }
    return true;
  }

  // A fault at a byte: placed in the map of the level that holds it, if any does.
  void AddAt(std::size_t offset, const std::string& message) {
    for (const ReadLevel& read : read_) {
      // The byte at map_end is the closing marker and no longer part of the map.
      if (offset < read.span.map_begin || offset >= read.span.map_end)
        continue;
      for (std::size_t r = 0; r < read.map.offsets.size(); ++r) {
        const auto& offsets = read.map.offsets[r];
        // offsets runs parallel to the rows, so the place found in it is the column.
        const auto found = std::find(offsets.begin(), offsets.end(), offset);
        if (found == offsets.end())
          continue;
        Add(Severity::kFault, read.level, static_cast<int>(r),
            static_cast<int>(found - offsets.begin()), offset, message);
        return;
      }
    }
    // Level 0 stands for no level; the printed line then has only the position in the file.
    Add(Severity::kFault, 0, -1, -1, offset, message);
  }

  // Rows and columns arrive counted from 0 (-1: none) and are stored counted from 1.
  // A byte is reported once, however many levels trip on it.
  void Add(Severity severity, int level, int row, int column, std::size_t offset,
           std::string message) {
    // insert tells whether the byte is new. The first fault on a byte wins, so the order of the
    // checks decides which message is shown. Findings without an offset are not compared and
    // always go in.
    if (offset != LevelFinding::kNoOffset && severity == Severity::kFault &&
        !faulted_offsets_.insert(offset).second) {
      return;
    }
    // This works in one direction only: a warning added before a fault on the same byte stays in
    // the report.
    if (offset != LevelFinding::kNoOffset && severity == Severity::kWarning &&
        faulted_offsets_.contains(offset)) {
      return;
    }
    // Adding 1 also turns the -1 for "none" into 0, which PrintLevelReport leaves out.
    report_.findings.push_back({severity, level, row + 1, column + 1, offset, std::move(message)});
  }

  // A view only: the caller's bytes must outlive the Checker.
  std::span<const std::uint8_t> file_;
  LevelCheckReport report_;
  std::vector<ReadLevel> read_;
  // Holds the offsets of faults alone; warnings are checked against it but not entered.
  std::set<std::size_t> faulted_offsets_;
};

std::pair<std::size_t, std::size_t> LineAndColumn(std::span<const std::uint8_t> file,
                                                  std::size_t offset) {
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < offset && i < file.size(); ++i) {
    if (file[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return {line, offset - line_start + 1};
}

}  // namespace

bool LevelCheckReport::HasFaults() const {
  // Warnings alone do not make a level file faulty.
  return std::any_of(findings.begin(), findings.end(),
                     [](const LevelFinding& f) { return f.severity == Severity::kFault; });
}

LevelCheckReport CheckLevelFile(std::span<const std::uint8_t> file) {
  return Checker(file).Run();
}

// file must hold the same bytes the report was made from, because offsets are turned into lines
// and columns by counting through it again.
void PrintLevelReport(const LevelCheckReport& report, std::span<const std::uint8_t> file,
                      const std::string& name, std::ostream& out) {
  int faults = 0, warnings = 0;
  for (const LevelFinding& f : report.findings) {
    out << name;
    // Gives "name:line:column: error: ...", the form compilers use. A finding without an offset
    // has only the name in front.
    if (f.offset != LevelFinding::kNoOffset) {
      const auto [line, column] = LineAndColumn(file, f.offset);
      out << ':' << line << ':' << column;
    }
    out << (f.severity == Severity::kFault ? ": error: " : ": warning: ");
    (f.severity == Severity::kFault ? faults : warnings) += 1;
    if (f.level > 0) {
      out << "level " << f.level;
      if (f.row > 0)
        out << ", row " << f.row;
      if (f.column > 0)
        out << ", column " << f.column;
      out << ": ";
    }
    out << f.message << '\n';
  }
  // With any fault the output ends in the counts, because levels that were not sound have no
  // summary to list.
  if (faults > 0) {
    out << name << ": " << faults << (faults == 1 ? " fault" : " faults");
    if (warnings > 0)
      out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
    out << '\n';
    return;
  }
  out << name << ": " << report.levels.size() << (report.levels.size() == 1 ? " level" : " levels")
      << ", no faults";
  if (warnings > 0)
    out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
  out << '\n';
  for (const LevelSummary& s : report.levels) {
    out << "  level " << s.level << ": " << s.columns << "x" << s.rows << " cells, " << s.monsters
        << (s.monsters == 1 ? " monster, " : " monsters, ") << s.gold << " gold\n";
  }
}

}  // namespace tools

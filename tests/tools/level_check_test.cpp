// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/byte_file.hpp"
#include "tools/level_check.hpp"

namespace {

using Severity = tools::LevelFinding::Severity;

// Rows joined with CR LF as the level file wants them.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string text;
  // The last row gets its CR LF as well, so the next level's marker can be appended directly and
  // starts a line of its own.
  for (const char* row : rows) text += std::string(row) + "\r\n";
  return text;
}

// A sound level to put behind the one under test: its "2" ends level 1's map, and the text after
// it must begin with "3" to end its own. It holds one start mark and two pieces of gold.
const std::string kLevel2 = "2\r\n" + Rows({"#####", "#.S.#", "#####"});

tools::LevelCheckReport Check(const std::string& text) {
  // The bytes are passed on unchanged, so a test can also hand in text with wrong line ends.
  return tools::CheckLevelFile(tools::Bytes(text.begin(), text.end()));
}

// Keeps the order of the report, which matters because the tests look at the first fault. Warnings
// are dropped, so a file may have some and still yield an empty list.
std::vector<tools::LevelFinding> Faults(const tools::LevelCheckReport& report) {
  std::vector<tools::LevelFinding> faults;
  for (const auto& f : report.findings) {
    if (f.severity == Severity::kFault)
      faults.push_back(f);
  }
  return faults;
}

// Serves as the failure message and is also searched by the warning test, so a change to this
// wording has to be made there too.
std::string Describe(const tools::LevelCheckReport& report) {
  std::ostringstream out;
  for (const auto& f : report.findings) {
    out << (f.severity == Severity::kFault ? "fault" : "warning") << " level " << f.level << " row "
        << f.row << " column " << f.column << ": " << f.message << "\n";
  }
  return out.str();
}

TEST(LevelCheck, AGoodFilePassesWithItsSummary) {
  const auto report = Check("1\r\n" + Rows({"#####", "#S.G#", "#...#", "#####"}) + kLevel2 + "3Q");
  EXPECT_FALSE(report.HasFaults()) << Describe(report);
  EXPECT_TRUE(report.findings.empty()) << Describe(report);
  ASSERT_EQ(report.levels.size(), 2u);
  EXPECT_EQ(report.levels[0].columns, 5);
  EXPECT_EQ(report.levels[0].rows, 4);
  EXPECT_EQ(report.levels[0].monsters, 1);
  // One dot in the row with the start mark and three in the row below; the monster's cell adds
  // none.
  EXPECT_EQ(report.levels[0].gold, 4);
  EXPECT_EQ(report.levels[1].gold, 2);
}

// Each broken file trips on one fault, reported first at the given place (row and
// column counted from 1; 0 where the fault has no place in a map).
struct BrokenFile {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string text;
  int level, row, column;
  // A part of the expected message, not the whole of it.
  const char* message;
};

class BrokenLevelFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLevelFile, IsReportedWhereTheGameTripsOnIt) {
  const BrokenFile& c = GetParam();
  const auto report = Check(c.text);
  const auto faults = Faults(report);
  // This has to stop the test, since the lines below read the first element.
  ASSERT_FALSE(faults.empty()) << Describe(report);
  EXPECT_EQ(faults[0].level, c.level) << Describe(report);
  EXPECT_EQ(faults[0].row, c.row) << Describe(report);
  EXPECT_EQ(faults[0].column, c.column) << Describe(report);
  // Only the first fault is compared. One error in a map can lead to others, and those are left
  // open here.
  EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << Describe(report);
}

// One column more than the 40 a map may have.
const std::string kLong(41, '#');
const std::string kLongRow = "#S" + std::string(38, '.') + "#";  // 41 columns

// Rows count within the map, not from the top of the file. In EarlyDigit the "2" is the third
// character of the second row, hence level 1, row 2, column 3. In SixMonsters the marks fill
// columns 3 to 8, so the sixth is at column 8. In MonsterOpening the row below is only five
// characters long, so the floor at column 6 is open downwards.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelFile,
    testing::Values(
        BrokenFile{"EarlyDigit", "1\r\n" + Rows({"#####", "#S2.#", "#####"}) + kLevel2 + "3Q", 1, 2,
                   3, "'2' ends the map early"},
        BrokenFile{"DigitTakenForALaterMarker",
                   "1\r\n" + Rows({"#####", "#S3.#", "#####"}) + kLevel2 + "3\r\n" +
                       Rows({"###", "#S#", "###"}) + "4Q",
                   1, 2, 3, "taken for the marker of level 3"},
        BrokenFile{
            "FortyOneColumns",
            "1\r\n" + Rows({kLong.c_str(), kLongRow.c_str(), kLong.c_str()}) + kLevel2 + "3Q", 1, 1,
            41, "41 columns long"},
        BrokenFile{"SeventeenRows",
                   "1\r\n" +
                       Rows({"###", "#S#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#",
                             "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "###"}) +
                       kLevel2 + "3Q",
                   1, 17, 0, "17 rows"},
        BrokenFile{"SixMonsters",
                   "1\r\n" + Rows({"#########", "#SGGGGGG#", "#########"}) + kLevel2 + "3Q", 1, 2,
                   8, "monster mark number 6"},
        BrokenFile{"NoStart", "1\r\n" + Rows({"#####", "#..G#", "#####"}) + kLevel2 + "3Q", 1, 0, 0,
                   "no start mark"},
        BrokenFile{"TwoStarts", "1\r\n" + Rows({"#####", "#S.S#", "#####"}) + kLevel2 + "3Q", 1, 2,
                   4, "a second start mark"},
        BrokenFile{"OpeningInTheWall", "1\r\n" + Rows({"## ##", "#S..#", "#####"}) + kLevel2 + "3Q",
                   1, 1, 3, "the hero can leave the map here (up)"},
        BrokenFile{"ShortRowLeavesAnOpening",
                   "1\r\n" + Rows({"#####", "#S..#", "#..", "#####"}) + kLevel2 + "3Q", 1, 3, 3,
                   "the hero can leave the map here (right)"},
        BrokenFile{"MonsterOpening",
                   "1\r\n" + Rows({"#######", "#S.#G #", "#####", "#######"}) + kLevel2 + "3Q", 1,
                   2, 6, "a monster can leave the map here (down)"},
        BrokenFile{"UnreachableGold",
                   "1\r\n" + Rows({"######", "#S#..#", "######"}) + kLevel2 + "3Q", 1, 2, 4,
                   "cannot reach this gold"},
        BrokenFile{"MissingQ", "1\r\n" + Rows({"#####", "#S..#", "#####"}) + kLevel2 + "3\r\n", 2,
                   0, 0, "no \"Q\""},
        BrokenFile{"MissingEndMarker", "1\r\n" + Rows({"#####", "#S..#", "#####"}), 1, 0, 0,
                   "the map never ends"},
        BrokenFile{"MissingMarker", "\r\n" + Rows({"#####", "#S..#", "#####"}) + kLevel2 + "3Q", 1,
                   0, 0, "marker '1' of level 1 is not in the file"},
        BrokenFile{"LfLineEnds", std::string("1\n#####\n#S..#\n#####\n2\n#####\n#.S.#\n#####\n3Q"),
                   1, 0, 0, "followed by CR LF"}),
    [](const testing::TestParamInfo<BrokenFile>& param_info) {
      // Without this the cases would be numbered, and a failure would not tell which file it was.
      return std::string(param_info.param.name);
    });

TEST(LevelCheck, AFaultyDigitIsReportedOnceThoughSeveralLevelsTripOnIt) {
  // The early "2" ends level 1 and is then taken for level 2's marker too.
  const auto report = Check("1\r\n" + Rows({"#####", "#S2.#", "#####"}) + kLevel2 + "3Q");
  const auto faults = Faults(report);
  // The real "2" marker still follows in the file; a second fault would mean that the same digit
  // had been counted again for level 2.
  ASSERT_EQ(faults.size(), 1u) << Describe(report);
}

TEST(LevelCheck, HarmlessOddsAreWarningsOnly) {
  // A digit of an earlier level is open floor; levels past 8 have no password; bytes
  // after the "Q" are never read; a level without gold ends at once.
  std::string text = "1\r\n" + Rows({"#####", "#S.1#", "#####"});
  // Starts at "2", which also ends level 1's map. The loop stops at 9 because level 10 is marked
  // by its last digit alone, "0", and is added below without gold.
  for (int n = 2; n <= 9; ++n) text += std::to_string(n) + "\r\n" + Rows({"####", "#S.#", "####"});
  // The marker after level 10 is the last digit of 11, so "1Q" closes the set.
  text += "0\r\n" + Rows({"####", "#S #", "####"}) + "1Q\r\nthe end\r\n";
  const auto report = Check(text);
  EXPECT_FALSE(report.HasFaults()) << Describe(report);
  EXPECT_EQ(report.levels.size(), 10u);
  const std::string described = Describe(report);
  // The place is part of the searched text: in "#S.1#" the digit is the fourth character of the
  // second row.
  EXPECT_NE(described.find("level 1 row 2 column 4: the digit '1' is open floor"),
            std::string::npos)
      << described;
  // Row and column are 0 because the warning concerns the level as a whole.
  EXPECT_NE(described.find("level 9 row 0 column 0: no password"), std::string::npos) << described;
  EXPECT_NE(described.find("level 10 row 0 column 0: the level holds no gold"), std::string::npos)
      << described;
  EXPECT_NE(described.find("after the closing \"Q\""), std::string::npos) << described;
}

TEST(LevelCheck, ASetWithoutAnEndIsCaughtAtLevelEleven) {
  std::string text;
  for (int n = 1; n <= 10; ++n) {
    // The remainder turns 10 into the marker "0"; the other numbers stay as they are.
    text += std::to_string(n % 10) + "\r\n" + Rows({"####", "#S.#", "####"});
  }
  // Level 10 closed by "1" without "Q": the game would go on to level 11, which its
  // search finds at the top of the file again.
  text += "1\r\n" + Rows({"####", "#S.#", "####"}) + "2Q";
  const auto faults = Faults(Check(text));
  // Exactly one fault also shows that the check stops at level 11 instead of going round the file
  // again and again.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].level, 11);
  EXPECT_NE(faults[0].message.find("at most 10 levels"), std::string::npos);
}

TEST(LevelCheck, ReportLinesNameFileLineAndColumn) {
  const std::string text = "1\r\n" + Rows({"#####", "#S2.#", "#####"}) + kLevel2 + "3Q";
  const tools::Bytes bytes(text.begin(), text.end());
  std::ostringstream out;
  tools::PrintLevelReport(tools::CheckLevelFile(bytes), bytes, "set.txt", out);
  // The whole output is compared, so an extra warning line or a changed total would fail as well.
  EXPECT_EQ(out.str(),
            "set.txt:3:3: error: level 1, row 2, column 3: the digit '2' ends the map early: the "
            "game takes it for the marker of level 2\n"
            "set.txt: 1 fault\n");
}

TEST(LevelCheck, TheShippedLevelSetPasses) {
  const tools::Bytes file = tools::ReadFileBytes(D2_SOURCE_DIR "/content/levels/Levels.txt");
  const auto report = tools::CheckLevelFile(file);
  // Stricter than HasFaults: the shipped set may not even have warnings.
  EXPECT_TRUE(report.findings.empty()) << Describe(report);
  // The count is fixed, so adding or removing a shipped level means changing it here.
  ASSERT_EQ(report.levels.size(), 8u);
  for (const auto& level : report.levels) {
    // The largest map that passes: the broken files above are refused at 41 columns and at 17
    // rows.
    EXPECT_LE(level.columns, 40);
    EXPECT_LE(level.rows, 16);
    EXPECT_GE(level.monsters, 1);
  }
}

}  // namespace

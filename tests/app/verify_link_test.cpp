// SPDX-License-Identifier: GPL-3.0-or-later
// --verify and --link: a recording's report, and a linked level file played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "host/common/level_link_zlib.hpp"
#include "tests/app/run_program.hpp"
#include "tests/support/read_file.hpp"

namespace {

using app_test::Program;
namespace fs = std::filesystem;

using testing_support::ReadFile;

const std::string kLevel1Run =
    ReadFile(fs::path(D2_SOURCE_DIR) / "tests" / "fixtures" / "level1_run.replay");

// The shipped level 1 alone: its map, then "2Q".
std::string ShippedLevel1() {
  const std::string all = ReadFile(fs::path(D2_SOURCE_DIR) / "content" / "levels" / "Levels.txt");
  return all.substr(0, all.find("2\r\n")) + "2Q\r\n";
}

std::string Link(const std::string& levels, std::optional<std::string> recording = std::nullopt) {
  std::string error;
  const std::string link = host::EncodeLink({levels, std::move(recording)}, error);
  EXPECT_FALSE(link.empty()) << error;
  return link;
}

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(Verify, ReportsHowTheRunEndedLevelByLevel) {
  // A monster beside the start: the game is over soon after the level starts.
  const std::string trap = "1\r\n######\r\n#SG..#\r\n######\r\n2Q\r\n";
  const struct {
    std::string levels, recording;
    std::vector<std::string_view> says;
  } cases[] = {
      {ShippedLevel1(),
       kLevel1Run,
       {"\"ended\": \"cleared\"", "\"gold\": 96",
        "\"levels\": [{\"level\": 1, \"retraces\": 1266, \"gold\": 96, \"ended\": \"cleared\"}]"}},
      {"",
       kLevel1Run,  // the shipped file: level 2 is still being played when the keys end
       {"\"ended\": \"quit\"",
        "{\"level\": 2, \"retraces\": 694, \"gold\": 0, \"ended\": \"playing\"}"}},
      {trap,
       "seed 1\n418 down 1\n419 up 1\n",
       {"\"ended\": \"game-over\"", "\"game-over-level\": 1", "\"ended\": \"game-over\"}]"}},
  };
  for (const auto& c : cases) {
    Program p;
    SCOPED_TRACE(c.says.front());
    p.work.Write("run.rec", c.recording);
    std::vector<std::string> args = {"--data", p.data.string(), "--verify", "run.rec"};
    if (!c.levels.empty())
      args.insert(args.end(), {"--link", Link(c.levels)});
    ASSERT_EQ(p.Run(args), 0) << p.err.str();
    const std::string json = p.out.str();
    for (const std::string_view part : c.says) EXPECT_TRUE(Has(json, part)) << json;
    for (const std::string_view key :
         {"\"version\": ", "\"game-folder-hash\": \"", "\"seed\": 1,", "\"start-level\": 1,",
          "\"frames-hash\": \"", "\"files-read\": [\"music/windmill.mid\""})
      EXPECT_TRUE(Has(json, key)) << key << " in " << json;
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);  // one object, one line

    // The same run gives the same report.
    Program again;
    again.work.Write("run.rec", c.recording);
    ASSERT_EQ(again.Run(args), 0);
    EXPECT_EQ(again.out.str(), json);
  }
}

TEST(Verify, RefusesWhatItCannotVerifyBeforeTheGame) {
  Program p;
  p.work.Write("run.rec", kLevel1Run);
  p.work.Write("bad.rec", "seed 1\n5 sideways Up\n");
  std::string damaged = Link(ShippedLevel1());
  damaged[damaged.size() / 2] ^= 1;
  const struct {
    std::vector<std::string> args;
    std::string_view says;
  } cases[] = {
      {{"--verify", "run.rec", "--replay", "run.rec"}, "cannot go with it"},
      {{"--verify", "run.rec", "--level", "2"}, "cannot go with it"},
      {{"--verify", "missing.rec"}, "--verify missing.rec: cannot read the file"},
      {{"--verify", "bad.rec"}, "bad.rec:2"},
      {{"--link", damaged, "--headless"}, "--link: the link is damaged"},
      {{"--link", "https://example.org/#nothing", "--headless"}, "not a Dravick 2 level link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = {"--data", p.data.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    p.err.str("");
    p.out.str("");
    EXPECT_EQ(p.Run(args), 2);
    EXPECT_TRUE(Has(p.err.str(), c.says)) << p.err.str();
    EXPECT_EQ(p.out.str(), "");
  }
}

// The linked game is put together apart from the game folder and removed afterwards;
// the game folder is left as it was.
TEST(Link, PlaysTheLinkedFileAndLeavesNothingBehind) {
  Program p;
  p.work.Write("run.rec", kLevel1Run);
  // A temporary folder of the test's own: the tests running beside it make theirs too.
  const fs::path temp = p.work.path() / "tmp";
  fs::create_directories(temp);
  struct TmpDir {
    explicit TmpDir(const fs::path& folder) {
      if (const char* old = std::getenv("TMPDIR"))
        saved = old;
      setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TmpDir() {
      if (saved)
        setenv("TMPDIR", saved->c_str(), 1);
      else
        unsetenv("TMPDIR");
    }
    std::optional<std::string> saved;
  } tmpdir(temp);
  const auto linked_folders = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(temp))
      n += entry.path().filename().string().starts_with("dravick2-link-");
    return n;
  };
  const int before = linked_folders();
  const std::string shipped = ReadFile(p.data / "levels" / "Levels.txt");
  ASSERT_EQ(
      p.Run({"--data", p.data.string(), "--headless", "--frames", "1800", "--replay", "run.rec",
             "--link", "https://example.org/editor.html#" + Link(ShippedLevel1(), kLevel1Run),
             "--shot", "1790:end.png"}),
      0)
      << p.err.str();
  EXPECT_EQ(linked_folders(), before);
  // Unlinked, the same keys are in level 2 by then; linked, the one level was the game.
  ASSERT_EQ(p.Run({"--data", p.data.string(), "--headless", "--frames", "1800", "--replay",
                   "run.rec", "--shot", "1790:shipped.png"}),
            0);
  EXPECT_NE(ReadFile(p.work.path() / "end.png"), ReadFile(p.work.path() / "shipped.png"));
  EXPECT_EQ(ReadFile(p.data / "levels" / "Levels.txt"), shipped);
}

}  // namespace

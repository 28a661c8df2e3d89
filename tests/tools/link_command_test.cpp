// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "rig/temp_folder.hpp"
#include "tests/tools/tool_run.hpp"
#include "tools/byte_file.hpp"
#include "tools/tools_main.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedLevels = fs::path(D2_SOURCE_DIR) / "content" / "levels" / "Levels.txt";
const fs::path kLevel1Run = fs::path(D2_SOURCE_DIR) / "tests" / "fixtures" / "level1_run.replay";

std::string Text(const fs::path& path) {
  const tools::Bytes bytes = tools::ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The shipped file cut after level n, closed as the game expects: "<n+1>Q".
std::string ShippedUpTo(int n) {
  const std::string all = Text(kShippedLevels);
  if (n == 8)
    return all;
  const std::string next = std::to_string(n + 1) + "\r\n";
  return all.substr(0, all.find(next)) + std::to_string(n + 1) + "Q\r\n";
}

// to-link then from-link gives back the very bytes, for the shipped levels one to eight
// (each file ending after level n) with the level-1 run as the recording.
TEST(LevelsLink, ShippedLevelsComeBackByteForByte) {
  const rig::TempFolder folder;
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    folder.Write("in.txt", ShippedUpTo(n));
    const ToolRun made =
        Tools({"levels", "to-link", (folder.path() / "in.txt").string(), kLevel1Run.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(made.out.back(), '\n');
    const std::string link =
        "https://example.org/editor.html#" + made.out.substr(0, made.out.size() - 1);
    const ToolRun back = Tools({"levels", "from-link", link, (folder.path() / "out.txt").string(),
                                (folder.path() / "out.rec").string()});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Text(folder.path() / "out.txt"), ShippedUpTo(n));
    EXPECT_EQ(Text(folder.path() / "out.rec"), Text(kLevel1Run));
  }
}

TEST(LevelsLink, RefusesWhatCannotBeShared) {
  const rig::TempFolder folder;
  folder.Write("faulty.txt", "1\r\n#S#\r\n");  // no "Q": the game would look for level 2
  folder.Write("good.txt", ShippedUpTo(1));
  folder.Write("bad.rec", "seed 1\nsoon down Up\n");
  const std::string faulty = (folder.path() / "faulty.txt").string();
  const std::string good = (folder.path() / "good.txt").string();
  const std::string out = (folder.path() / "out.txt").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string_view says;
  } cases[] = {
      {{"levels", "to-link"}, 2, "expected"},
      {{"levels", "to-link", faulty}, 1, "has faults"},
      {{"levels", "to-link", good, (folder.path() / "bad.rec").string()}, 1, "bad.rec:2"},
      {{"levels", "from-link", "d2.1.AAAA", out}, 1, "damaged"},
      {{"levels", "from-link", "https://example.org/#x", out}, 1, "not a Dravick 2 level link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ToolRun run = Tools(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(out));

  // A link without a recording writes the file, and says that the recording is missing.
  const ToolRun made = Tools({"levels", "to-link", good});
  ASSERT_EQ(made.status, 0) << made.err;
  const ToolRun back = Tools({"levels", "from-link", made.out, out, out + ".rec"});
  EXPECT_EQ(back.status, 1);
  EXPECT_NE(back.err.find("holds no recording"), std::string::npos);
  EXPECT_EQ(Text(out), ShippedUpTo(1));
  EXPECT_FALSE(fs::exists(out + ".rec"));
}

}  // namespace

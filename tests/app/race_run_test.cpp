// SPDX-License-Identifier: GPL-3.0-or-later
// A race timed from its recording: --splits in a headless replay of the level-1 run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/run_program.hpp"

namespace {

TEST(RaceRun, AReplayWritesTheSplitsOfTheLevelsItClears) {
  app_test::Program program;
  const auto fixture = std::filesystem::path(D2_SOURCE_DIR) / "tests/fixtures/level1_run.replay";
  const auto splits = program.work.path() / "splits.json";
  ASSERT_EQ(program.Run({"--headless", "--data", program.data.string(), "--frames", "2048",
                         "--replay", fixture.string(), "--splits", splits.string()}),
            0)
      << program.err.str();
  std::ifstream in(splits);
  std::stringstream json;
  json << in.rdbuf();
  // Level 1 starts when its title is printed (during retrace 481) and ends when level 2's
  // is (during 1747, so 1748 shows it): 1266 retraces. The run is not finished: the last
  // retrace taken, 2048, is 1567 from its start.
  EXPECT_EQ(json.str(),
            "{\n  \"splits\": [\n    {\"level\": 1, \"retraces\": 1266, \"time\": \"0:18.06\"}\n"
            "  ],\n  \"finished\": false,\n  \"retraces\": 1567,\n  \"time\": \"0:22.35\"\n}\n");

  // The file is an output like any other: it may not stand over an input.
  EXPECT_EQ(program.Run({"--headless", "--data", program.data.string(), "--frames", "5", "--replay",
                         fixture.string(), "--splits", fixture.string()}),
            2);
}

}  // namespace

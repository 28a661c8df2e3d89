// SPDX-License-Identifier: GPL-3.0-or-later
// What a player who has the game's text spoken hears in a replayed run: each screen's
// text once, as the screen shows it, and nothing of it read back from the pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/run_program.hpp"
#include "host/common/replay_host.hpp"
#include "host/common/speech_host.hpp"
#include "host/headless/headless_host.hpp"
#include "rig/headless_run.hpp"
#include "tests/support/test_machine.hpp"

namespace {

const std::filesystem::path kData = std::filesystem::path(D2_BINARY_DIR) / "data";
const std::filesystem::path kFixtures = std::filesystem::path(D2_SOURCE_DIR) / "tests/fixtures";

struct SaidList : host::Speaker {
  std::vector<host::Utterance> said;
  void Say(const host::Utterance& utterance) override { said.push_back(utterance); }
};

std::vector<host::Utterance> Hear(const std::filesystem::path& replay_file, std::uint64_t frames) {
  std::ifstream in(replay_file, std::ios::binary);
  host::HeadlessHost headless;
  SaidList list;
  host::SpeechHost speech(headless, list);
  host::ReplayHost replayer(speech, host::ParseReplay(in, replay_file.string()));
  testing_support::TempFolder work;
  machine::MachineConfig config = rig::HeadlessConfig(kData, replayer.replay().seed, frames);
  config.working_directory = work.path();
  rig::HeadlessMachine m(replayer, std::move(config));
  EXPECT_EQ(game::RunProgram(*m.m), 0) << m.diagnostics.str();
  return list.said;
}

constexpr std::string_view kMenu =
    "Dravick 2 - The Menu\n1) Start Mission\n2) Use Password\n3) Story\n4) Restart Game\n"
    "5) End Game\nLevel: 1";

// The title, the menu, the story line by line, the menu again, the password prompt and the
// letter typed, level 1 with its password and gold, the game over, the menu, the farewell.
TEST(SpokenText, AReplayedRunIsHeardScreenByScreenAsTheScreensShowIt) {
  const std::vector<host::Utterance> expected = {
      {"Dravick 2", true},
      {std::string(kMenu), true},
      {"Dravick 2 - The Story", true},
      {"Ms. Dravick has lost her memory!!", false},
      {"So Dravick needs a gold necklace", false},
      {"to remind her how much he loves her", false},
      {"So Dravick must collect all the gold\nnuggets he can to make her necklace.\n"
       "So his quest begins in the\nLand of Ice\nWho knows how far he will have to\n"
       "go to get enough gold...",
       false},
      {std::string(kMenu), true},
      {"Password ?", false},
      {"w", false},
      {"LEVEL 1\nplume", true},
      {"96", false},
      {"Game over", true},
      {std::string(kMenu), true},
      {"Thanks for playing Dravick 2\nProgramming by Vexley\nLevel Design by Ostrel\n"
       "Gfx by Vexley\nPlease let us know what you thought",
       true},
  };
  EXPECT_EQ(Hear(kFixtures / "spoken_run.replay", 6000), expected);
}

TEST(SpokenText, TheLevel1RunSaysEachLevelOnceAndNotEveryGoldCount) {
  const std::vector<host::Utterance> said = Hear(kFixtures / "level1_run.replay", 2048);
  const std::vector<host::Utterance> expected = {
      {"Dravick 2", true}, {std::string(kMenu), true}, {"LEVEL 1\nplume", true},
      {"96", false},       {"LEVEL 2\nwombat", true},  {"130", false},
  };
  EXPECT_EQ(said, expected);
}

}  // namespace

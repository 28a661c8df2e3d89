// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/race_timer.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "host/common/overlay_text.hpp"

namespace {

using Kind = machine::TextEvent::Kind;
using Split = host::RaceTimer::Split;

// Checks how retrace counts become times, how a RaceTimer turns the game's screen output and file
// openings into splits, and how OverlayText shows a notice over the timer's lines. The race tests
// send events with made-up retrace numbers, and the overlay test passes in its own times, so
// nothing waits for a real clock. RaceTimer remembers what came before: whether a level screen
// means a split depends on the level and the menu seen earlier.
TEST(RaceTime, IsMinutesSecondsAndHundredthsOfTheVgasRetraces) {
  // Hundredths are cut off, not rounded: 70 retraces last about 0.9988 s and give 0.99, and 4205
  // last about 59.998 s and still give 59.99.
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "0:00.00"},    {1, "0:00.01"},      {70, "0:00.99"},
      {71, "0:01.01"},   {701, "0:10.00"},    {4205, "0:59.99"},
      {4206, "1:00.01"}, {70086, "16:40.00"}, {700860, "166:40.00"},
  };
  for (const auto& [retraces, text] : cases) EXPECT_EQ(host::RaceTime(retraces), text) << retraces;
}

// A timer together with the events of the game's screens, each screen arriving whole at one
// retrace.
struct RaceRun {
  host::RaceTimer timer;
  void Level(int level, std::uint64_t retrace) {
    timer.Take({Kind::kCleared, 0, 0, {}, false}, retrace);
    // The label and the number come as separate prints: six characters from column 1, then the
    // number at column 7.
    timer.Take({Kind::kPrinted, 1, 1, "LEVEL ", false}, retrace);
    const std::string number = " " + std::to_string(level) + " ";
    timer.Take({Kind::kPrinted, 1, 7, number, true}, retrace);
    timer.Take({Kind::kPrinted, 24, 18, "plume", false}, retrace);
    // Another number printed with the same padding and flag, but elsewhere. Taken for a level, it
    // would spoil the splits.
    timer.Take({Kind::kPrinted, 2, 2, " 96 ", true}, retrace);
  }
  void Menu(std::uint64_t retrace) {
    timer.Take({Kind::kPrinted, 3, 11, "Dravick 2 - The Menu", false}, retrace);
    // The menu prints a level label too, which must not start the race.
    timer.Take({Kind::kPrinted, 24, 15, " Level:", false}, retrace);
  }
  void Picture(std::string_view name, std::uint64_t retrace) {
    timer.Take({Kind::kFileOpen, 0, 0, name, false}, retrace);
  }
};

TEST(RaceTimer, SplitsOnEachLevelClearedAndStopsAtTheGameComplete) {
  RaceRun run;
  run.Menu(100);
  EXPECT_FALSE(run.timer.Started());
  EXPECT_EQ(run.timer.Elapsed(150), 0u);
  // The first level screen starts the clock, so every later count is the retrace minus 200.
  run.Level(1, 200);
  run.Level(2, 1530);  // level 1 cleared
  EXPECT_EQ(run.timer.Elapsed(1600), 1400u);
  run.Picture(".\\screen\\Gameover.dmp", 1700);  // lost: the clock runs on
  run.Menu(1800);
  run.Level(2, 1900);                            // played again: no split
  run.Menu(2000);                                // Escape, then a password...
  run.Level(3, 2100);                            // ...to level 3: no split
  run.Level(4, 3000);                            // level 3 cleared
  run.Picture(".\\levels\\Levels.txt", 3001);    // the level file opens: the same screen
  run.Picture(".\\screen\\Complete.dmp", 4000);  // level 4 cleared, the game complete
  EXPECT_TRUE(run.timer.Finished());
  // 1530 - 200 = 1330, 3000 - 200 = 2800 and 4000 - 200 = 3800. Level 2 has no split because it
  // was left through the menu.
  EXPECT_EQ(run.timer.Splits(), (std::vector<Split>{{1, 1330}, {3, 2800}, {4, 3800}}));
  EXPECT_EQ(run.timer.Elapsed(9000), 3800u);
  // A game played on after the end starts no second race.
  run.Level(1, 9100);
  // In a running race this step from level 1 to level 2 would be a split.
  run.Level(2, 9200);
  EXPECT_EQ(run.timer.Splits().size(), 3u);

  std::ostringstream json;
  // The race is over, so the total stays at 3800 although the retrace given is 9300.
  host::WriteSplitsJson(json, run.timer, 9300);
  EXPECT_EQ(json.str(),
            "{\n  \"splits\": [\n"
            "    {\"level\": 1, \"retraces\": 1330, \"time\": \"0:18.97\"},\n"
            "    {\"level\": 3, \"retraces\": 2800, \"time\": \"0:39.95\"},\n"
            "    {\"level\": 4, \"retraces\": 3800, \"time\": \"0:54.21\"}\n"
            "  ],\n  \"finished\": true,\n  \"retraces\": 3800,\n  \"time\": \"0:54.21\"\n}\n");
  std::ostringstream none;
  // A timer that never started writes zero, whatever the retrace.
  host::WriteSplitsJson(none, host::RaceTimer{}, 10);
  EXPECT_EQ(none.str(),
            "{\n  \"splits\": [],\n  \"finished\": false,\n  \"retraces\": 0,\n"
            "  \"time\": \"0:00.00\"\n}\n");
}

TEST(OverlayText, ANoticeShowsForAMomentAboveTheTimer) {
  host::OverlayText overlay;
  const auto now = host::OverlayText::Clock::now();
  overlay.SetTimer({"0  0:00.00"});
  const auto before = overlay.At(now);
  overlay.Notice("Speed 70 %", now);
  const auto during = overlay.At(now + std::chrono::seconds(1));
  EXPECT_EQ(during.lines, (std::vector<std::string>{"Speed 70 %", "0  0:00.00"}));
  // No call comes between the two readings: the notice runs out by the time passed to At() alone,
  // and the version must change with it.
  const auto after = overlay.At(now + std::chrono::seconds(3));
  EXPECT_EQ(after.lines, (std::vector<std::string>{"0  0:00.00"}));
  EXPECT_NE(before.version, during.version);
  EXPECT_NE(during.version, after.version);
  overlay.SetTimer({"0  0:00.00"});  // the same lines: nothing to redraw
  EXPECT_EQ(overlay.At(now + std::chrono::seconds(3)).version, after.version);
}

}  // namespace

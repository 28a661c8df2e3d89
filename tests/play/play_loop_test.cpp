// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "machine/keys.hpp"
#include "tests/play/play_rig.hpp"
#include "tests/support/text_reference.hpp"

namespace {

using machine::keys::kDown;
using machine::keys::kEscape;
using machine::keys::kLeft;
using machine::keys::kRight;
using machine::keys::kUp;
using play::PlayExit;
using play_test::LevelFile;
using play_test::PlayRig;

// The fade-in ends with retrace 64; the first pass waits for retrace 65.
constexpr std::uint64_t kFirstPassRetrace = 65;

machine::MachineConfig StopAt(std::uint64_t retrace) {
  machine::MachineConfig config;
  config.frame_limit = retrace;
  return config;
}

TEST(PlayLoop, KeyTowardsAWallTurnsTheHeroWithoutMovingHim) {
  PlayRig rig(LevelFile({{"###", "#S#", "#.#", "###"}}), StopAt(80));
  rig.Press(70, kUp);
  EXPECT_FALSE(rig.Start().has_value());
  EXPECT_EQ(rig.state.hero_direction, play::kStanding);
  EXPECT_EQ(rig.state.hero_row, 1);
  // MapLastRow 4, MapLastCol 2: cell (1, 1) at x 156, y 88; image 2 faces up.
  EXPECT_EQ(rig.Pixel(156, 88), play_test::kHeroColour + 2);
}

TEST(PlayLoop, HeroSlidesUntilAWallAndTheLastGoldEndsTheLevel) {
  PlayRig rig(LevelFile({{"#########", "#S  .  .#", "#########"}, {"#"}}));
  rig.Press(70, kRight);
  rig.Release(71, kRight);  // letting go does not stop him
  EXPECT_EQ(rig.Start(), PlayExit::kNextLevel);
  EXPECT_EQ(rig.state.hero_col, 7);
  EXPECT_EQ(rig.state.gold_left, 0);
  EXPECT_EQ(rig.values.level_number, 2);
  // The count was printed before the last move and is not printed again: it shows 1,
  // right of the gold icon in the first cell of row 2.
  EXPECT_EQ(testing_support::TextRowDifference(rig.m().vga().Pixels(), 2, 2, " 1 ", 15, 2, 4), "");
  for (int y = 8; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(rig.Pixel(x, y), play_test::kGoldColour) << x << "," << y;
  }
}

TEST(PlayLoop, LevelWithoutGoldEndsAtTheFirstArrival) {
  PlayRig rig(LevelFile({{"######", "#S   #", "######"}}));
  rig.Press(70, kRight);
  EXPECT_EQ(rig.Start(), PlayExit::kGameComplete);
  EXPECT_EQ(rig.state.hero_col, 2);
}

TEST(PlayLoop, StandingPassTakesOneRetraceAndEscapeEndsIt) {
  PlayRig rig(LevelFile({{"####", "#S.#", "####"}}));
  rig.Press(70, kEscape);
  EXPECT_EQ(rig.Start(), PlayExit::kMainMenu);
  EXPECT_EQ(rig.m().clock().RetraceCount(), 70u);
}

TEST(PlayLoop, EscapeIsSeenOnlyAfterTheEightStepsOfAMove) {
  // Also when the move takes the last gold: the pass still tests Escape, and play
  // leaves for the menu, not for the next level.
  for (const char* corridor : {"#S        .#", "#S.#"}) {
    PlayRig rig(LevelFile({{"############", corridor, "############"}, {"#"}}));
    rig.Press(66, kRight);
    rig.Press(70, kEscape);
    EXPECT_EQ(rig.Start(), PlayExit::kMainMenu) << corridor;
    EXPECT_EQ(rig.m().clock().RetraceCount(), 74u);  // the move of retraces 67..74
    EXPECT_EQ(rig.state.hero_col, 2);
    EXPECT_EQ(rig.values.level_number, 1);
  }
}

TEST(PlayLoop, KeyTowardsAWallWhileMovingLeavesTheMoveAsItWas) {
  PlayRig rig(LevelFile({{"##########", "#S      .#", "##########"}}), StopAt(200));
  rig.Press(65, kRight);
  rig.Release(66, kRight);
  rig.Press(68, kUp);  // read by the next pass, while he is still moving
  rig.Release(76, kUp);
  std::set<int> hero_images;
  rig.t->host.OnFrame([&](const machine::FrameView& frame) {
    for (std::uint8_t p : frame.pixels) {
      if (p >= play_test::kHeroColour && p < play_test::kHeroColour + 4)
        hero_images.insert(p - play_test::kHeroColour);
    }
  });
  EXPECT_EQ(rig.Start(), PlayExit::kGameComplete);  // he went on to the gold at the end
  EXPECT_EQ(rig.state.hero_col, 8);
  // Facing down at the start, then right; the up image is wiped by the move's first
  // blank before any frame shows it.
  EXPECT_EQ(hero_images, (std::set<int>{1, 3}));
}

// Where the hero image is drawn in each frame of a move, relative to its start cell.
std::vector<int> StepOffsets(machine::KeyId key, bool horizontal) {
  PlayRig rig(
      LevelFile({{"#######", "#     #", "#     #", "#  S  #", "#     #", "#     #", "#######"}}),
      StopAt(kFirstPassRetrace + 8));
  const int start_x = 8 * 3 + 132, start_y = 8 * 3 + 68;  // MapLastCol 6, MapLastRow 7
  std::vector<int> offsets;
  rig.t->host.OnFrame([&](const machine::FrameView& frame) {
    if (frame.retrace <= kFirstPassRetrace)
      return;
    for (int i = 0; i < 320 * 200; ++i) {
      const int colour = frame.pixels[static_cast<std::size_t>(i)];
      if (colour >= play_test::kHeroColour && colour < play_test::kHeroColour + 4) {
        offsets.push_back(horizontal ? i % 320 - start_x : i / 320 - start_y);
        return;
      }
    }
  });
  rig.Press(kFirstPassRetrace, key);
  rig.Start();
  return offsets;
}

TEST(PlayLoop, OnePixelStepsShowInPairs) {
  EXPECT_EQ(StepOffsets(kRight, true), (std::vector<int>{0, 2, 2, 4, 4, 6, 6, 8}));
  EXPECT_EQ(StepOffsets(kDown, false), (std::vector<int>{0, 2, 2, 4, 4, 6, 6, 8}));
  EXPECT_EQ(StepOffsets(kLeft, true), (std::vector<int>{-2, -2, -4, -4, -6, -6, -8, -8}));
  EXPECT_EQ(StepOffsets(kUp, false), (std::vector<int>{-2, -2, -4, -4, -6, -6, -8, -8}));
}

TEST(PlayLoop, GoldUnderAKeptStartCellIsTakenAtTheStart) {
  PlayRig rig(LevelFile({{"####", "#S.#", "####"}, {"####", "#..#", "####"}}), StopAt(66));
  rig.values.level_number = 1;
  rig.Start();
  rig.values.level_number = 2;
  rig.Start();
  EXPECT_EQ(rig.state.gold_left, 1);  // the hero kept cell (1, 1), which holds gold
  EXPECT_EQ(rig.state.map.Stored(1, 1), 0);
}

TEST(PlayLoop, OpenEdgesOfTheMapAreWalls) {
  PlayRig rig(LevelFile({{"S    ."}}));
  rig.Press(70, kLeft);
  rig.Release(71, kLeft);
  rig.Press(80, kRight);
  EXPECT_EQ(rig.Start(), PlayExit::kGameComplete);
  EXPECT_EQ(rig.state.hero_col, 5);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "machine/default_palette.hpp"
#include "machine/keys.hpp"
#include "tests/game/game_rig.hpp"

namespace {

using game_test::Frame;
using game_test::GameRig;
using game_test::kMenuReady;
namespace keys = machine::keys;

// "3" at this retrace. The idle menu has moved the clock to the start of that retrace
// when it takes the key, so its fade-out ends retraces 420..483; the story's black-out
// waits for 484, its fade-in runs over 485..548 and the first line stands from frame 549.
constexpr std::uint64_t kStoryKey = 420;
constexpr std::uint64_t kFirstLine = 549;

bool RowHasText(const Frame& f, int row, int column) {
  for (int y = (row - 1) * 8; y < row * 8; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      if (f.At(x, y) != 0)
        return true;
    }
  }
  return false;
}

TEST(Story, EachLineStandsFor151RetracesAndTheSecondPageFor401) {
  GameRig rig(2000);
  rig.Type(kStoryKey, keys::k3);
  const std::uint64_t second_page = kFirstLine + 4 * 151;
  for (std::uint64_t r :
       {kFirstLine - 1, kFirstLine, kFirstLine + 150, kFirstLine + 151, kFirstLine + 3 * 151,
        second_page - 1, second_page, second_page + 400, second_page + 401 + 140}) {
    rig.Keep(r);
  }
  rig.Run();
  // Line 1 starts in column 10, line 2 in column 4, line 4 in column 3 (all on row 15).
  EXPECT_EQ(rig.frames.at(kFirstLine - 1).At(76, 116), 202);  // the picture, not yet cleared
  EXPECT_TRUE(RowHasText(rig.frames.at(kFirstLine), 15, 10));
  EXPECT_FALSE(RowHasText(rig.frames.at(kFirstLine + 150), 15, 4));
  EXPECT_TRUE(RowHasText(rig.frames.at(kFirstLine + 151), 15, 4));
  EXPECT_TRUE(RowHasText(rig.frames.at(kFirstLine + 3 * 151), 15, 3));
  EXPECT_FALSE(RowHasText(rig.frames.at(second_page - 1), 14, 2));
  EXPECT_TRUE(RowHasText(rig.frames.at(second_page), 14, 2));  // " nuggets he can ..."
  EXPECT_FALSE(RowHasText(rig.frames.at(second_page), 15, 3));
  // The text is drawn in colour 1, the story picture's own entry 1.
  EXPECT_EQ(rig.frames.at(second_page).dac[1], (machine::Rgb6{0, 0, 63}));
  EXPECT_EQ(rig.frames.at(second_page + 400).dac[1], (machine::Rgb6{0, 0, 63}));
  // Then the menu is back.
  EXPECT_EQ(rig.frames.at(second_page + 401 + 140).dac, machine::DefaultPalette());
  EXPECT_EQ(rig.frames.at(second_page + 401 + 140).At(0, 0), 33);
}

TEST(Story, AKeyEndsTheWholeStoryAndDoesNotActInTheMenu) {
  GameRig rig(1000);
  rig.Type(kStoryKey, keys::k3);
  rig.Type(600, keys::k5);  // during the first line
  rig.Keep(900);
  rig.Run();
  const Frame& f = rig.frames.at(900);
  EXPECT_EQ(f.width, 320);  // "5" ended the story, not the game
  EXPECT_EQ(f.dac, machine::DefaultPalette());
  EXPECT_EQ(f.At(0, 0), 33);
}

constexpr const char* kQuietLevels =
    "1\r\n#######\r\n#S  . #\r\n#     #\r\n#######\r\n"
    "2\r\n#####\r\n#S..#\r\n#####\r\n3Q";

struct Stroke {
  machine::KeyId key;
  bool shift = false;
};

// Types a line at the password prompt after "2" and tells which level starts.
int LevelStartedBy(const std::vector<Stroke>& typed) {
  GameRig rig(1400, kQuietLevels);
  std::uint64_t r = 420;
  rig.Type(r, keys::k2);
  for (const Stroke& stroke : typed) {
    r += 4;
    if (stroke.shift)
      rig.Press(r - 1, keys::kLeftShift);
    rig.Type(r, stroke.key);
    if (stroke.shift)
      rig.Release(r + 2, keys::kLeftShift);
  }
  rig.Type(r += 4, keys::kReturn);
  rig.Keep(r + 80);
  rig.Run();
  const Frame& f = rig.frames.at(r + 80);
  // The top-left wall of level 1 (Ice, 7x4 cells) or of level 2 (Fire, 5x3 cells).
  if (f.At(132, 80) == 33)
    return 1;
  if (f.At(140, 84) == 34)
    return 2;
  return 0;
}

TEST(Password, OnlyAnExactPasswordOfLevelsTwoToEightCounts) {
  constexpr machine::KeyId W = 0x11, O = 0x18, M = 0x32, B = 0x30, A = 0x1E, T = 0x14, P = 0x19,
                           L = 0x26, U = 0x16, E = 0x12, kComma = 0x33;
  const Stroke kSpace{keys::kSpace};
  EXPECT_EQ(LevelStartedBy({{W}, {O}, {M}, {B}, {A}, {T}}), 2);
  EXPECT_EQ(LevelStartedBy({kSpace, kSpace, {W}, {O}, {M}, {B}, {A}, {T}, kSpace}), 2);
  EXPECT_EQ(LevelStartedBy({{W, true}, {O}, {M}, {B}, {A}, {T}}), 1);  // "Wombat"
  EXPECT_EQ(LevelStartedBy({{P}, {L}, {U}, {M}, {E}}), 1);  // level 1 has no password to type
  EXPECT_EQ(LevelStartedBy({}), 1);
  // A comma and more is refused with "Redo from start", and the next line counts.
  EXPECT_EQ(LevelStartedBy({{A}, {kComma}, {B}, {keys::kReturn}, {W}, {O}, {M}, {B}, {A}, {T}}), 2);
}

}  // namespace

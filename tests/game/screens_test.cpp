// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "machine/default_palette.hpp"
#include "machine/keys.hpp"
#include "tests/game/game_rig.hpp"
#include "tests/support/text_reference.hpp"

namespace {

using game_test::Frame;
using game_test::GameRig;
using game_test::kMenuReady;
using game_test::Stroke;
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
  for (std::uint64_t r : {kFirstLine - 1, kFirstLine, kFirstLine + 150, kFirstLine + 151,
                          kFirstLine + 2 * 151, kFirstLine + 3 * 151, second_page - 1, second_page,
                          second_page + 400, second_page + 401 + 140}) {
    rig.Keep(r);
  }
  rig.Run();
  // Line 1 starts in column 10, line 2 in column 4, line 4 in column 3 (all on row 15).
  EXPECT_EQ(rig.frames.at(kFirstLine - 1).At(76, 116), 202);  // the picture, not yet cleared
  EXPECT_TRUE(RowHasText(rig.frames.at(kFirstLine), 15, 10));
  // The lower half is cleared from y 100 on, the upper half keeps the picture.
  for (std::uint64_t r : {kFirstLine, second_page}) {
    EXPECT_EQ(rig.frames.at(r).At(300, 99), 202);
    EXPECT_EQ(rig.frames.at(r).At(300, 100), 0);
  }
  EXPECT_FALSE(RowHasText(rig.frames.at(kFirstLine + 150), 15, 4));
  EXPECT_TRUE(RowHasText(rig.frames.at(kFirstLine + 151), 15, 4));
  EXPECT_TRUE(RowHasText(rig.frames.at(kFirstLine + 3 * 151), 15, 3));
  EXPECT_FALSE(RowHasText(rig.frames.at(second_page - 1), 14, 2));
  EXPECT_TRUE(RowHasText(rig.frames.at(second_page), 14, 2));  // " nuggets he can ..."
  EXPECT_FALSE(RowHasText(rig.frames.at(second_page), 15, 3));
  // Row 15 holds exactly the line of the moment, each covering the one before it, in
  // colour 1; then rows 13 to 20 hold the second page and nothing else.
  using testing_support::TextRowDifference;
  const std::array<std::tuple<int, const char*>, 4> first_page = {{
      {10, "Dravick 2 - The Story"},
      {4, "Ms. Dravick has lost her memory!!"},
      {4, "So Dravick needs a gold necklace "},
      {3, "to remind her how much he loves her"},
  }};
  for (std::size_t i = 0; i < first_page.size(); ++i) {
    const auto [column, text] = first_page[i];
    const Frame& f = rig.frames.at(kFirstLine + 151 * i);
    EXPECT_EQ(TextRowDifference(f.pixels, 15, column, text, 1, 1, 40), "");
  }
  const std::array<const char*, 8> second = {" So Dravick must collect all the gold",
                                             " nuggets he can to make her necklace.",
                                             "     So his quest begins in the",
                                             "           Land of Ice",
                                             "",
                                             "   Who knows how far he will have to",
                                             "       go to get enough gold...",
                                             ""};
  for (int row = 13; row <= 20; ++row) {
    const std::string_view text = second[static_cast<std::size_t>(row - 13)];
    // Row 13 reaches above the cleared half (y 100 on): only its text cells are black.
    const int last = row == 13 ? static_cast<int>(text.size()) : 40;
    EXPECT_EQ(TextRowDifference(rig.frames.at(second_page).pixels, row, 1, text, 1, 1, last), "");
  }
  // Colour 1 is the story picture's own entry 1.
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

// Types a line at the password prompt after "2" and tells which level starts.
int LevelStartedBy(std::vector<Stroke> typed, bool from_level_two = false) {
  typed.insert(typed.begin(), Stroke{keys::k2});
  typed.push_back({keys::kReturn});
  return game_test::LevelShownAfter(typed, from_level_two);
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
  // From level 2 neither the first level's password nor an empty line goes back to 1.
  EXPECT_EQ(LevelStartedBy({{P}, {L}, {U}, {M}, {E}}, true), 2);
  EXPECT_EQ(LevelStartedBy({}, true), 2);
  // A comma and more is refused with "Redo from start", and the next line counts.
  EXPECT_EQ(LevelStartedBy({{A}, {kComma}, {B}, {keys::kReturn}, {W}, {O}, {M}, {B}, {A}, {T}}), 2);
}

TEST(Password, ThePromptStandsOnRowTwentyOverTheStillVisibleMenu) {
  GameRig rig(kMenuReady + 100);
  rig.Type(420, keys::k2);
  rig.Keep(430);
  rig.Keep(kMenuReady + 90);
  rig.Run();
  for (std::uint64_t r : {430u, static_cast<unsigned>(kMenuReady + 90)}) {
    const Frame& f = rig.frames.at(r);
    EXPECT_EQ(f.dac, machine::DefaultPalette()) << r;  // no fade-out before the prompt
    EXPECT_EQ(testing_support::TextDifference(f.pixels, 20, 12, "Password ? ", 15), "") << r;
    EXPECT_EQ(testing_support::TextDifference(f.pixels, 3, 10, "Dravick 2 - The Menu", 14), "");
    EXPECT_EQ(f.At(0, 0), 33);
  }
}

}  // namespace

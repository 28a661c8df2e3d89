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
namespace keys = machine::keys;

constexpr machine::KeyId kKeyA = 0x1E;
constexpr machine::KeyId kSpace = keys::kSpace;

TEST(MainMenu, IsDrawnAsTabledInTheDefaultColours) {
  GameRig rig(kMenuReady + 4);
  rig.Keep(kMenuReady + 1);
  EXPECT_EQ(rig.Run(), 0);
  const Frame& f = rig.frames.at(kMenuReady + 1);
  ASSERT_EQ(f.width, 320);
  EXPECT_EQ(f.dac, machine::DefaultPalette());

  // Wall tiles: Ice (colour 33) on rows 0-3, Brick (32) on 4-21, Fire (34) on 22-24.
  EXPECT_EQ(f.At(0, 0), 33);
  EXPECT_EQ(f.At(319, 31), 33);
  EXPECT_EQ(f.At(0, 32), 32);
  EXPECT_EQ(f.At(5, 175), 32);
  EXPECT_EQ(f.At(0, 176), 34);
  EXPECT_EQ(f.At(319, 199), 34);

  // The title frame: grey shadow, white frame, black line inside.
  EXPECT_EQ(f.At(234, 20), 7);
  EXPECT_EQ(f.At(150, 26), 7);
  EXPECT_EQ(f.At(70, 20), 15);
  EXPECT_EQ(f.At(150, 14), 15);
  EXPECT_EQ(f.At(233, 20), 15);
  EXPECT_EQ(f.At(71, 20), 0);
  EXPECT_EQ(f.At(232, 20), 0);
  EXPECT_EQ(f.At(150, 24), 0);
  // The panel: black, edged white, grey outside.
  for (auto [x, y] : {std::pair{69, 100}, {231, 100}, {150, 55}, {150, 145}}) {
    EXPECT_EQ(f.At(x, y), 7) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{70, 100}, {230, 100}, {150, 56}, {150, 144}}) {
    EXPECT_EQ(f.At(x, y), 15) << x << "," << y;
  }
  EXPECT_EQ(f.At(100, 140), 0);

  // Each text exactly, glyph for glyph, in its colour at its row and column.
  for (auto [row, column, text, colour] : {std::tuple{3, 10, "Dravick 2 - The Menu", 14},
                                           {9, 12, "1) Start Mission", 12},
                                           {11, 13, "2) Use Password", 12},
                                           {13, 16, "3) Story", 12},
                                           {15, 13, "4) Restart Game", 12},
                                           {17, 15, "5) End Game", 12},
                                           {24, 15, " Level: 1 ", 15}}) {
    EXPECT_EQ(testing_support::TextDifference(f.pixels, row, column, text, colour), "");
  }
}

TEST(MainMenu, ComesInThroughTheIntroPictures) {
  GameRig rig(kMenuReady + 2);
  for (std::uint64_t r : {66u, 67u, 114u, 177u, 242u, 288u, 352u, 416u, 417u}) rig.Keep(r);
  rig.Run();
  auto shows = [&](std::uint64_t r, int colour) {
    const Frame& f = rig.frames.at(r);
    const machine::Rgb6 want{static_cast<std::uint8_t>(colour / 4),
                             static_cast<std::uint8_t>(colour / 2 % 64),
                             static_cast<std::uint8_t>(63 - colour / 4)};
    return f.At(160, 100) == colour && f.dac[static_cast<std::size_t>(colour)] == want;
  };
  EXPECT_FALSE(shows(66, 200));  // the last step of the fade-in is not on screen yet
  EXPECT_TRUE(shows(67, 200));
  EXPECT_TRUE(shows(114, 200));
  EXPECT_EQ(rig.frames.at(177).dac[200], machine::Rgb6{});
  EXPECT_TRUE(shows(242, 201));
  EXPECT_TRUE(shows(288, 201));
  EXPECT_EQ(rig.frames.at(352).At(160, 100), 0);  // cleared by the mode reset
  EXPECT_NE(rig.frames.at(416).dac, machine::DefaultPalette());
  EXPECT_EQ(rig.frames.at(417).dac, machine::DefaultPalette());
}

TEST(MainMenu, FiveEndsTheGameThroughTheFarewell) {
  GameRig rig(5000);
  rig.Type(kMenuReady + 10, keys::k5);
  rig.Keep(600);
  rig.Type(620, kSpace);
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_LT(rig.last_retrace, 700u);
  const Frame& f = rig.frames.at(600);
  ASSERT_EQ(f.width, 640);
  // Each credit line exactly, on its row in its colour, and the rows between empty.
  const std::array<std::tuple<int, const char*>, 11> credits = {{
      {15, ""},
      {15, ""},
      {15, ""},
      {14, "                       Thanks for playing Dravick 2"},
      {14, ""},
      {12, "                           Programming by Vexley"},
      {12, "                         Level Design by Ostrel"},
      {12, "                               Gfx by Vexley"},
      {12, ""},
      {12, ""},
      {15, "                   Please let us know what you thought "},
  }};
  for (int row = 1; row <= 11; ++row) {
    const auto [colour, text] = credits[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(testing_support::TextRowDifference(f.pixels, row, 1, text, colour, 1, 80), "");
  }
}

TEST(MainMenu, EscapeHeldIntoTheMenuEndsTheGameButAReleasedOneDoesNot) {
  GameRig held(900), released(900);
  held.Press(300, keys::kEscape);
  released.Press(300, keys::kEscape);
  released.Release(301, keys::kEscape);
  released.Keep(800);
  // Still held, Escape repeats into the key buffer, and the farewell takes a repeat
  // as its key at once: the game ends when the menu's fade-out does.
  EXPECT_EQ(held.Run(), 0);
  EXPECT_EQ(held.last_retrace, kMenuReady + 64);
  released.Run();
  EXPECT_EQ(released.frames.at(800).width, 320);
  EXPECT_EQ(released.frames.at(800).dac, machine::DefaultPalette());
}

TEST(MainMenu, OtherKeysDoNothingAndAKeyTypedDuringTheFadeActsAfterIt) {
  GameRig rig(900);
  rig.Type(420, kKeyA);
  rig.Keep(600);
  rig.Run();
  EXPECT_EQ(rig.frames.at(600).dac, machine::DefaultPalette());

  GameRig early(900);
  early.Type(380, keys::k5);  // the menu is still fading in
  early.Keep(kMenuReady + 4);
  early.Keep(800);
  early.Run();
  EXPECT_NE(early.frames.at(kMenuReady + 4).dac, machine::DefaultPalette());  // fading out
  EXPECT_EQ(early.frames.at(800).width, 640);
}

TEST(MainMenu, FourStartsLevelOneAgainWhereOneKeepsTheLevel) {
  EXPECT_EQ(game_test::LevelShownAfter({{keys::k4}}, true), 1);
  EXPECT_EQ(game_test::LevelShownAfter({{keys::k1}}, true), 2);
}

TEST(MainMenu, OneAndFourFadeTheMenuOutBeforeTheLevelIsDrawn) {
  for (machine::KeyId key : {keys::k1, keys::k4}) {
    GameRig rig(kMenuReady + 40);
    rig.Type(420, key);
    rig.Keep(kMenuReady + 36);
    rig.Run();
    // Half way through the fade-out the menu is still there, half as bright.
    const Frame& f = rig.frames.at(kMenuReady + 36);
    EXPECT_EQ(f.At(0, 32), 32) << int(key);
    EXPECT_GT(f.dac[15].r, 0) << int(key);
    EXPECT_LT(f.dac[15].r, 63) << int(key);
  }
}

// Each pass of play empties up to six waiting keys unread, so keys typed in play do
// not act in the menu that Escape brings back.
TEST(MainMenu, KeysTypedInPlayDoNotReachTheMenu) {
  GameRig rig(900, game_test::kQuietLevels);
  rig.Type(420, keys::k1);
  // Six keys in one pass, the sixth a menu choice; Escape in the pass that follows.
  const std::array<machine::KeyId, 6> typed = {0x1E, 0x1F, 0x20, 0x21, 0x22, keys::k5};
  for (machine::KeyId key : typed) rig.Press(600, key);
  rig.Press(601, keys::kEscape);
  for (machine::KeyId key : typed) rig.Release(603, key);
  rig.Release(603, keys::kEscape);
  rig.Keep(599);
  rig.Keep(850);
  rig.Run();
  EXPECT_EQ(rig.frames.at(599).At(132, 80), 33);  // level 1 was being played
  const Frame& f = rig.frames.at(850);
  EXPECT_EQ(f.width, 320);  // the menu, not the farewell
  EXPECT_EQ(f.dac, machine::DefaultPalette());
  EXPECT_EQ(f.At(0, 0), 33);
}

}  // namespace

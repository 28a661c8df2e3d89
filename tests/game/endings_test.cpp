// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "machine/default_palette.hpp"
#include "machine/keys.hpp"
#include "tests/game/game_rig.hpp"
#include "tests/support/text_reference.hpp"

namespace {

using game_test::GameRig;
namespace keys = machine::keys;

constexpr int kGameoverColour = 203, kCompleteColour = 204;  // the fixture pictures

int At(const machine::FrameView& f, int x, int y) {
  return f.pixels[static_cast<std::size_t>(y * f.width + x)];
}

bool MenuShown(const machine::FrameView& f) {
  return f.width == 320 && *f.dac == machine::DefaultPalette() && At(f, 0, 0) == 33;
}

bool AllRed(const machine::FrameView& f) {
  for (const machine::Rgb6& e : *f.dac) {
    if (!(e == machine::Rgb6{63, 0, 0}))
      return false;
  }
  return true;
}

// The menu's level line as the text service draws it for `level`.
bool MenuShowsLevel(const machine::FrameView& f, int level) {
  const std::string line = " Level:" + machine::Text::NumberPrintForm(static_cast<float>(level));
  return testing_support::TextDifference(f.pixels, 24, 15, line, 15).empty();
}

TEST(GameOver, BurnsRedShowsItsPictureAndTheMenuKeepsTheLevel) {
  // Level 1 is cleared by one step to the right; on level 2 a monster beside the hero
  // catches him as soon as it rolls the sideways chase.
  GameRig rig(6000,
              "1\r\n####\r\n#S.#\r\n####\r\n"
              "2\r\n######\r\n#SG .#\r\n######\r\n3Q");
  enum { kMenu, kPlaying, kRed, kPicture, kBackInMenu, kReplaying, kDone } stage = kMenu;
  bool stepped = false;
  rig.Type(420, keys::k1);
  rig.watch = [&](const machine::FrameView& f) {
    switch (stage) {
      case kMenu:
        if (f.retrace > 421 && !MenuShown(f))
          stage = kPlaying;
        break;
      case kPlaying:
        if (!stepped && At(f, 144, 84) == 33 && *f.dac == machine::DefaultPalette()) {
          stepped = true;  // level 1 is in: one step takes its only gold
          rig.Type(f.retrace + 1, keys::kRight);
        }
        if (AllRed(f))
          stage = kRed;
        break;
      case kRed:
        if (At(f, 160, 100) == kGameoverColour && f.dac->at(kGameoverColour) != machine::Rgb6{}) {
          stage = kPicture;
        }
        break;
      case kPicture:
        if (MenuShown(f)) {
          EXPECT_TRUE(MenuShowsLevel(f, 2));  // the level that was lost, not level 1
          stage = kBackInMenu;
          rig.Type(f.retrace + 2, keys::k1);
        }
        break;
      case kBackInMenu:
        if (f.width == 320 && At(f, 136, 84) == 34 && *f.dac == machine::DefaultPalette()) {
          stage = kReplaying;  // level 2's Fire wall again, fully faded in
        }
        break;
      case kReplaying:
        stage = kDone;
        break;
      case kDone:
        break;
    }
  };
  rig.Run();
  EXPECT_GE(stage, kReplaying);
}

TEST(GameComplete, WaitsForAKeyAndTheMenuShowsTheLastLevel) {
  GameRig rig(8000, "1\r\n####\r\n#S.#\r\n####\r\n2\r\n####\r\n#S.#\r\n####\r\n3Q");
  enum { kMenu, kPicture, kBackInMenu, kReplaying } stage = kMenu;
  std::uint64_t picture_since = 0, picture_frames = 0;
  int picture_fading_out = 0;  // frames after the key, between full colour and black
  rig.Type(420, keys::k1);
  int level_seen = 0;
  // Level 1 is never dimmed: the next level is drawn over it at full colour. Level 2,
  // the last, fades out (white through 62 .. 1) before the picture comes.
  int level_one_dimmed = 0;
  std::vector<int> last_level_white;
  rig.watch = [&](const machine::FrameView& f) {
    // Each level, once faded in, gets one tap of the right arrow: the hero slides onto
    // its only gold.
    const bool in = f.width == 320 && *f.dac == machine::DefaultPalette();
    if (stage == kMenu && level_seen == 1 && !in && At(f, 144, 84) == 33)
      ++level_one_dimmed;
    if (stage == kMenu && level_seen == 2 && At(f, 144, 84) == 34) {
      const int white = f.dac->at(15).r;
      if (white == 63)
        last_level_white.clear();  // still in play, or still fading in
      else if (white > 0)
        last_level_white.push_back(white);
    }
    if (stage == kMenu && in && level_seen == 0 && At(f, 144, 84) == 33) {
      level_seen = 1;
      rig.Type(f.retrace + 1, keys::kRight);
    } else if (stage == kMenu && level_seen == 1 && At(f, 144, 84) == 34) {
      // The next level is drawn on the screen as it is and then faded in from black.
      level_seen = 2;
      rig.Type(f.retrace + 70, keys::kRight);
    }
    if (stage == kMenu && At(f, 160, 100) == kCompleteColour &&
        f.dac->at(kCompleteColour) != machine::Rgb6{}) {
      stage = kPicture;
      picture_since = f.retrace;
      rig.Type(f.retrace + 100, keys::kSpace);
    } else if (stage == kPicture) {
      if (At(f, 160, 100) == kCompleteColour) {
        ++picture_frames;
        const machine::Rgb6 full{kCompleteColour / 4, kCompleteColour / 2 % 64,
                                 63 - kCompleteColour / 4};
        const machine::Rgb6 shown = f.dac->at(kCompleteColour);
        if (f.retrace > picture_since + 100 && shown != full && shown != machine::Rgb6{})
          ++picture_fading_out;
      }
      if (MenuShown(f)) {
        EXPECT_TRUE(MenuShowsLevel(f, 2));
        stage = kBackInMenu;
        rig.Type(f.retrace + 2, keys::k1);
      }
    } else if (stage == kBackInMenu && At(f, 144, 84) == 34 &&
               *f.dac == machine::DefaultPalette()) {
      stage = kReplaying;  // level 2's Fire wall: the last level plays again
    }
  };
  rig.Run();
  EXPECT_EQ(stage, kReplaying);
  EXPECT_EQ(level_one_dimmed, 0);
  std::vector<int> fade_out(62);
  for (int i = 0; i < 62; ++i) fade_out[static_cast<std::size_t>(i)] = 62 - i;
  EXPECT_EQ(last_level_white, fade_out);
  EXPECT_GE(picture_frames, 100u);    // it stayed until the key
  EXPECT_EQ(picture_fading_out, 62);  // then faded out, steps 62 .. 1
  EXPECT_GT(picture_since, 0u);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/output_mix.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using host::midi::OutputMix;

// Music that is a steady level, counting the frames it was asked for.
class SteadyMusic : public host::midi::AudioSource {
 public:
  // Interleaved stereo takes two floats a frame, so the fill covers frames * 2 values while the
  // count goes up by frames alone.
  void Render(float* interleaved, int frames) override {
    std::fill_n(interleaved, frames * 2, 0.5f);
    rendered += frames;
  }
  long rendered = 0;
};

std::vector<float> Block(OutputMix& mix, int frames) {
  // The buffer starts at 9.0, a level no test expects, so a sample that Render leaves unwritten
  // shows up as a failure.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 9.0f);
  mix.Render(out.data(), frames);
  return out;
}

TEST(OutputMix, HeldIsSilentAndTheMusicWaitsWhereItWas) {
  SteadyMusic music;
  OutputMix mix(&music, 48000);
  EXPECT_EQ(Block(mix, 256)[0], 0.5f);
  mix.SetHeld(true);
  mix.Beep();  // what is asked for while held sounds when the hold ends
  const auto held = Block(mix, 256);
  EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](float s) { return s == 0.0f; }));
  // Still the 256 frames of the first block: during a hold the music is not asked to render at
  // all, so it loses nothing.
  EXPECT_EQ(music.rendered, 256);
  mix.SetHeld(false);
  // The beep is added to the steady 0.5, so a first sample other than 0.5 shows that the beep
  // waited for the hold to end.
  EXPECT_NE(Block(mix, 256)[0], 0.5f);
  EXPECT_EQ(music.rendered, 512);
}

TEST(OutputMix, TheBeepIsAShortSquareWaveAlsoWithoutMusic) {
  OutputMix mix(nullptr, 48000);
  EXPECT_EQ(Block(mix, 64), std::vector<float>(128, 0.0f));
  mix.Beep();
  // A quarter of a second, 12000 frames, is longer than the beep, so the block also holds the
  // silence after it.
  const auto beep = Block(mix, 48000 / 4);
  const int length = static_cast<int>(std::lround(OutputMix::kBeepSeconds * 48000));
  int crossings = 0;
  for (int i = 0; i < 48000 / 4; ++i) {
    const float left = beep[2 * static_cast<std::size_t>(i)];
    EXPECT_EQ(left, beep[2 * static_cast<std::size_t>(i) + 1]);
    if (i < length) {
      ASSERT_EQ(std::abs(left), OutputMix::kBeepLevel) << "frame " << i;
      // Index 2i - 2 is the left sample of the frame before; a change of sign between the two is
      // one edge of the square wave.
      if (i > 0 && (left > 0) != (beep[2 * static_cast<std::size_t>(i) - 2] > 0))
        ++crossings;
    } else {
      ASSERT_EQ(left, 0.0f) << "frame " << i;
    }
  }
  // Two sign changes a period.
  EXPECT_NEAR(crossings / 2.0 / OutputMix::kBeepSeconds, OutputMix::kBeepHz, 10.0);
}

TEST(OutputMix, VolumeAndMuteScaleEverything) {
  SteadyMusic music;
  OutputMix mix(&music, 48000);
  mix.SetVolume(50);
  // Volume is not linear: 50 gives a gain of 0.25, the square of one half, so 0.5 comes out as
  // 0.125.
  EXPECT_FLOAT_EQ(Block(mix, 16)[0], 0.5f * 0.25f);
  mix.SetVolume(130);
  EXPECT_EQ(mix.Volume(), 100);
  mix.SetVolume(-5);
  EXPECT_EQ(mix.Volume(), 0);
  EXPECT_EQ(Block(mix, 16)[0], 0.0f);
  mix.SetVolume(100);
  mix.SetMuted(true);
  mix.Beep();
  EXPECT_EQ(Block(mix, 48000 / 5), std::vector<float>(2 * 48000 / 5, 0.0f));
  mix.SetMuted(false);
  // Exactly 0.5 means that no beep is left over: unlike a hold, muting does not save one for
  // later.
  EXPECT_EQ(Block(mix, 16)[0], 0.5f);
}

}  // namespace

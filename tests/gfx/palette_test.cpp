// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/palette.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/retrace.hpp"
#include "tests/gfx/dac_frames.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using gfx_test::AllBlack;
using gfx_test::DacFrames;
using machine::Rgb6;
using testing_support::TestMachine;

// Checks the palette fades frame by frame against the emulated DAC. The fade tests put levels from
// 0 to 63 into the working half of a PaletteStore, run one gfx call on a machine in 320x200 mode,
// and then read the DAC itself or the DacFrames record of what each retrace showed. RunFade links
// the two: it checks how long the fade took and turns its steps into frame numbers. The fixture
// gives each test a new machine and store, so no palette carries over.
void SetEntry(gfx::Palette& p, std::size_t i, float r, float g, float b) {
  p.red[i] = r;
  p.green[i] = g;
  p.blue[i] = b;
}

// Turns the DAC's levels into floats without scaling, so 63 stays 63 and a complete fade-in can be
// compared with the source palette again.
gfx::Palette FromDac(const machine::DacPalette& dac) {
  gfx::Palette p;
  for (std::size_t i = 0; i < dac.size(); ++i) SetEntry(p, i, dac[i].r, dac[i].g, dac[i].b);
  return p;
}

// The casts drop any fraction (41.9 would read as 41), so this suits whole levels and not values
// part-way through a scaling.
Rgb6 EntryOf(const gfx::Palette& p, std::size_t i) {
  return {static_cast<std::uint8_t>(p.red[i]), static_cast<std::uint8_t>(p.green[i]),
          static_cast<std::uint8_t>(p.blue[i])};
}

// A fresh machine in the game's mode, with every frame's DAC recorded.
struct PaletteFixture : ::testing::Test {
  // The body runs once all members exist. Their order matters: t comes first because m refers to
  // its machine and frames hooks its host.
  PaletteFixture() { m.display().SetMode(machine::VideoMode::k320x200x256); }
  TestMachine t;
  machine::Machine& m = *t.m;
  DacFrames frames{t.host};
  gfx::PaletteStore store;
};

// Runs a fade and one more retrace, so that the frame of retrace `first + s` shows
// what step s wrote (steps counted in the order they run).
template <typename Fade>
std::uint64_t RunFade(machine::Machine& m, Fade fade) {
  // With a count of 10 here, step 0 waits for retrace 11 and then writes, so frame 12 is the first
  // to show it; step 63 writes after retrace 74 and shows in frame 75.
  const std::uint64_t before = m.clock().RetraceCount();
  fade();
  EXPECT_EQ(m.clock().RetraceCount() - before, 64u);
  // The last step is written after the fade's last retrace. Without this wait no frame would
  // record it, and looking up `first + 63` would throw.
  gfx::WaitRetrace(m);
  return before + 2;
}

// A level of 63 gives the step number itself, while levels 1 and 32 show how fractions are
// rounded.
TEST_F(PaletteFixture, FadeInWritesEachLevelScaledByTheStepAfterOneRetraceEach) {
  SetEntry(store.working, 0, 1, 32, 63);
  SetEntry(store.working, 7, 63, 1, 32);
  // Entry 1 stays (0, 0, 0): black at every step.
  const machine::DacPalette before = m.vga().Dac();
  const std::uint64_t first = RunFade(m, [&] { gfx::FadeIn(m, store); });

  // The first retrace of the fade still shows the DAC from before: writes follow waits.
  EXPECT_EQ(frames.At(first - 1), before);
  for (int s = 0; s < 64; ++s) {
    const machine::DacPalette& dac = frames.At(first + static_cast<std::uint64_t>(s));
    SCOPED_TRACE(s);
    // 1 * 31 / 63 is 0.49 and 1 * 32 / 63 is 0.51, so rounding to nearest turns level 1 on at step
    // 32. Truncation would keep it at 0 until step 63.
    const std::uint8_t of1 = s < 32 ? 0 : 1;
    const auto of63 = static_cast<std::uint8_t>(s);
    EXPECT_EQ(dac[0].r, of1);
    EXPECT_EQ(dac[0].b, of63);
    EXPECT_EQ(dac[7].r, of63);
    EXPECT_EQ(dac[7].g, of1);
    EXPECT_EQ(dac[1], Rgb6{});
  }
  // 32 * 62 / 63 = 31.49..., 32 * 32 / 63 = 16.25...
  EXPECT_EQ(frames.At(first + 62)[0].g, 31);
  EXPECT_EQ(frames.At(first + 32)[0].g, 16);
  EXPECT_EQ(frames.At(first + 63)[0].g, 32);
  // The last step scales by 63 / 63, so the DAC ends on the exact colours with no rounding loss.
  EXPECT_EQ(m.vga().Dac()[7], (Rgb6{63, 1, 32}));
}

TEST_F(PaletteFixture, FadeOutRunsTheStepsDownToBlackAndFadeInBringsTheColoursBack) {
  store.working = FromDac(machine::DefaultPalette());
  const std::uint64_t first = RunFade(m, [&] { gfx::FadeOut(m, store); });
  // k counts frames while the fade's step counts down from 63, so a level of 63 shows as 63 - k.
  for (int k = 0; k < 64; ++k) {
    SCOPED_TRACE(k);
    const machine::DacPalette& dac = frames.At(first + static_cast<std::uint64_t>(k));
    EXPECT_EQ(dac[15], (Rgb6{static_cast<std::uint8_t>(63 - k), static_cast<std::uint8_t>(63 - k),
                             static_cast<std::uint8_t>(63 - k)}));
  }
  EXPECT_TRUE(AllBlack(m.vga().Dac()));

  // The DAC is black by now, so the colours can come back only from the working palette.
  gfx::FadeIn(m, store);
  EXPECT_EQ(m.vga().Dac(), machine::DefaultPalette());
  EXPECT_EQ(EntryOf(store.working, 64), (Rgb6{63, 31, 31}));  // the fades leave it alone
}

// Red becomes the larger of its own level and the step, while green and blue are 0 from the first
// step on.
TEST_F(PaletteFixture, FadeToRedRaisesRedWithTheStepAndPutsGreenAndBlueOut) {
  SetEntry(store.working, 0, 63, 63, 63);
  SetEntry(store.working, 1, 0, 40, 20);
  SetEntry(store.working, 2, 30, 5, 0);
  const std::uint64_t first = RunFade(m, [&] { gfx::FadeToRed(m, store); });
  for (int s = 0; s < 64; ++s) {
    SCOPED_TRACE(s);
    const machine::DacPalette& dac = frames.At(first + static_cast<std::uint64_t>(s));
    const auto step = static_cast<std::uint8_t>(s);
    EXPECT_EQ(dac[0], (Rgb6{63, 0, 0}));
    EXPECT_EQ(dac[1], (Rgb6{step, 0, 0}));
    // Red 30 holds through step 30 and then follows the step: 31 at step 31, 63 at the end.
    EXPECT_EQ(dac[2], (Rgb6{std::max<std::uint8_t>(30, step), 0, 0}));
  }
  for (const Rgb6& entry : m.vga().Dac()) EXPECT_EQ(entry, (Rgb6{63, 0, 0}));
  EXPECT_EQ(EntryOf(store.working, 1), (Rgb6{0, 40, 20}));
}

TEST_F(PaletteFixture, BlackPaletteWaitsOnceThenBlacksTheDacButKeepsTheWorkingPalette) {
  store.working = FromDac(machine::DefaultPalette());
  const std::uint64_t before = m.clock().RetraceCount();
  gfx::BlackPalette(m);
  EXPECT_EQ(m.clock().RetraceCount(), before + 1);
  EXPECT_EQ(frames.At(before + 1), machine::DefaultPalette());  // written after the wait
  EXPECT_TRUE(AllBlack(m.vga().Dac()));

  gfx::FadeIn(m, store);
  EXPECT_EQ(m.vga().Dac(), machine::DefaultPalette());
}

TEST_F(PaletteFixture, LeftoverDacStateDisturbsNeitherAFadeNorARead) {
  // A half-written entry and a half-read one: the DAC's own counters are mid-entry.
  m.Out(0x3C8, 200);
  // One of entry 200's three components is written, then one of entry 100's is read. A fade that
  // did not set the DAC index itself would start mid-entry and shift its colours.
  m.Out(0x3C9, 9);
  m.Out(0x3C7, 100);
  m.In(0x3C9);
  store.working = FromDac(machine::DefaultPalette());
  gfx::FadeIn(m, store);
  EXPECT_EQ(m.vga().Dac(), machine::DefaultPalette());

  // The DAC is left mid-entry once more, because reading a palette has to set its own start as
  // well.
  m.Out(0x3C7, 100);
  m.In(0x3C9);
  gfx::PaletteStore read;
  gfx::ReadPalette(m, read);
  EXPECT_EQ(read.working.red, store.working.red);
  EXPECT_EQ(read.working.green, store.working.green);
  EXPECT_EQ(read.working.blue, store.working.blue);
}

TEST_F(PaletteFixture, ReadPaletteAfterTheModeResetGivesTheDefaultsWhichSaveAndRestoreKeep) {
  // Blacking the DAC first means that the defaults read below must come from the mode change.
  gfx::BlackPalette(m);
  m.display().SetMode(machine::VideoMode::k640x480x16);
  m.display().SetMode(machine::VideoMode::k320x200x256);
  const std::uint64_t before = m.clock().RetraceCount();
  gfx::ReadPalette(m, store);
  gfx::SavePalette(store);
  // Reading and saving take no retrace, so they add no delay between screens.
  EXPECT_EQ(m.clock().RetraceCount(), before);

  EXPECT_EQ(EntryOf(store.working, 1), (Rgb6{0, 0, 42}));
  EXPECT_EQ(EntryOf(store.working, 15), (Rgb6{63, 63, 63}));
  EXPECT_EQ(EntryOf(store.working, 16), (Rgb6{0, 0, 0}));
  EXPECT_EQ(EntryOf(store.working, 31), (Rgb6{63, 63, 63}));
  for (std::size_t i = 248; i < 256; ++i) EXPECT_EQ(EntryOf(store.working, i), Rgb6{});

  // A picture's colours replace the working palette; the menu brings the saved ones back.
  store.working = gfx::Palette{};
  // Restoring copies saved to working and leaves saved as it was, so it can be repeated.
  gfx::RestorePalette(store);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(EntryOf(store.working, i), machine::DefaultPalette()[i]);
    EXPECT_EQ(EntryOf(store.saved, i), machine::DefaultPalette()[i]);
  }
  EXPECT_EQ(m.clock().RetraceCount(), before);
}

}  // namespace

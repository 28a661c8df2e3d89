// SPDX-License-Identifier: GPL-3.0-or-later
// Which sinks a run's MIDI goes to.
#include "app/sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/test_machine.hpp"

namespace {

using host::midi::MidiOutput;
using testing_support::TempFolder;

// Two things go wrong in this run, the port and then the soundfont, and each must cost exactly one
// line while Open still returns a sound.
TEST(Sound, AnAlsaPortThatCannotOpenFallsBackToFluidSynthWithOneLine) {
  TempFolder work;
  app::SoundOptions options;
  options.output = {MidiOutput::Kind::Alsa, "no port is called this 7f3a"};
  options.synth.soundfont = "missing.sf2";  // keeps the test from loading a real one
  std::ostringstream err;
  const auto sound = app::Sound::Open(options, work.path(), true, err);
  ASSERT_TRUE(sound);
  ASSERT_NE(sound->Synth(), nullptr);
  // The wait comes before err is read, so the outcome of loading the soundfont is known when the
  // lines are counted.
  EXPECT_FALSE(sound->Synth()->WaitUntilLoaded());
  std::istringstream lines(err.str());
  std::string alsa, soundfont, more;
  std::getline(lines, alsa);
  std::getline(lines, soundfont);
  // A third read must fail, which proves there are exactly two lines.
  EXPECT_FALSE(std::getline(lines, more)) << err.str();
  EXPECT_EQ(alsa.rfind("dravick2: cannot open the ALSA MIDI output: ", 0), 0u) << alsa;
  EXPECT_NE(alsa.find("the music goes to FluidSynth instead"), std::string::npos) << alsa;
  // The soundfont named on the command line is looked for from the working directory.
  EXPECT_NE(soundfont.find((work.path() / "missing.sf2").string()), std::string::npos) << soundfont;
}

// The third argument of Open decides whether a synthesiser may be made: with false there is none,
// although the default output is FluidSynth.
TEST(Sound, HeadlessRunsAndNoneHaveNoSynthesiser) {
  TempFolder work;
  std::ostringstream err;
  app::SoundOptions options;
  options.capture = "all.mid";
  const auto headless = app::Sound::Open(options, work.path(), false, err);
  ASSERT_TRUE(headless);
  EXPECT_EQ(headless->Synth(), nullptr);
  EXPECT_TRUE(headless->SendsAnywhere());  // the capture
  machine::MachineConfig config;
  // Emptied first, so that the 0x330 below can only come from Configure.
  config.mpu_base.reset();
  headless->Configure(config);
  EXPECT_EQ(config.mpu_base, 0x330);
  EXPECT_FALSE(config.midi_byte_observer);

  // Clears the capture as well; left in place, it would make SendsAnywhere true.
  options = {};
  options.output.kind = MidiOutput::Kind::None;
  options.log = "bytes.txt";
  const auto none = app::Sound::Open(options, work.path(), true, err);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Synth(), nullptr);
  EXPECT_FALSE(none->SendsAnywhere());
  // The config still holds 0x330 from the first call, so Configure has to take the port away, not
  // just leave it unset. The log is no destination for the music, but it still needs the byte
  // observer.
  none->Configure(config);
  EXPECT_FALSE(config.mpu_base);
  EXPECT_TRUE(config.midi_byte_observer);
  EXPECT_EQ(err.str(), "");
}

TEST(Sound, AFileThatCannotBeCreatedGivesNothingAndOneLine) {
  TempFolder work;
  // One pass for the capture and one for the log, so each file fails on its own.
  for (const bool capture : {true, false}) {
    app::SoundOptions options;
    (capture ? options.capture : options.log) = "no/such/folder/out";
    std::ostringstream err;
    EXPECT_FALSE(app::Sound::Open(options, work.path(), false, err));
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("no/such/folder/out"), std::string::npos) << line;
  }
}

}  // namespace

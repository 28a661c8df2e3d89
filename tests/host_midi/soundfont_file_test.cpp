// SPDX-License-Identifier: GPL-3.0-or-later
// A soundfont that is not one: a FIFO, a device, a broken file. Each gives one line of
// ours, at once, and silence.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "host/midi/synth_engine.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using host::midi::SynthEngine;
using host::midi::SynthSettings;

// Loads `file`, catching everything written to the process's stderr as well (the
// libraries FluidSynth uses write there themselves).
std::string LoadFails(const std::filesystem::path& file) {
  SynthSettings settings;
  settings.soundfont = file;
  testing::internal::CaptureStderr();
  const auto engine = SynthEngine::Load(settings, std::cerr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine, nullptr);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  return err;
}

TEST(SoundfontFile, OnlyARegularFileIsLoaded) {
  testing_support::TempFolder work;
  const auto fifo = work.path() / "fifo.sf2";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadFails(fifo), "dravick2: soundfont " + fifo.string() +
                                 " is not a regular file; the music is silent\n");
  EXPECT_EQ(LoadFails("/dev/zero"),
            "dravick2: soundfont /dev/zero is not a regular file; the music is silent\n");
  EXPECT_EQ(LoadFails(work.path()),
            "dravick2: soundfont " + work.path().string() + " is a folder; the music is silent\n");
}

TEST(SoundfontFile, ABrokenFileGivesOneLineOfOurs) {
  testing_support::TempFolder work;
  // A RIFF header that promises a soundfont, then nothing of one.
  const auto broken = work.path() / "broken.sf2";
  std::ofstream(broken, std::ios::binary)
      << std::string("RIFF\x10\0\0\0sfbkLIST", 16) << std::string(3000, '\x5a');
  EXPECT_EQ(LoadFails(broken), "dravick2: soundfont " + broken.string() +
                                   " could not be loaded; the music is silent\n");
}

}  // namespace

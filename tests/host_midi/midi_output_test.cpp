// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "host/midi/midi_output.hpp"
#include "host/midi/synth_settings.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using host::midi::MidiOutput;
using Kind = MidiOutput::Kind;

TEST(MidiOutput, ParsesTheOptionsNames) {
  struct Case {
    const char* text;
    bool valid;
    Kind kind;
    const char* port;
  };
  // Names match whole and in lower case. Only the first colon splits, so "alsa:a:b" gives port
  // "a:b", while "alsa" and "alsa:" both give an empty port. In the invalid rows kind and port are
  // placeholders that are not compared.
  const Case cases[] = {
      {"fluidsynth", true, Kind::FluidSynth, ""},
      {"none", true, Kind::None, ""},
      {"alsa", true, Kind::Alsa, ""},
      {"alsa:", true, Kind::Alsa, ""},
      {"alsa:FLUID Synth", true, Kind::Alsa, "FLUID Synth"},
      {"alsa:a:b", true, Kind::Alsa, "a:b"},
      {"alsax", false, Kind::None, ""},
      {"ALSA", false, Kind::None, ""},
      {"", false, Kind::None, ""},
      {"fluid", false, Kind::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = host::midi::ParseMidiOutput(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!parsed)
      continue;
    EXPECT_EQ(parsed->kind, c.kind);
    EXPECT_EQ(parsed->port, c.port);
  }
}

TEST(Soundfont, GivenFileWinsElseTheFirstFallbackThatExists) {
  testing_support::TempFolder folder;
  folder.Write("b.sf2", "x");
  folder.Write("c.sf2", "x");
  const auto a = folder.path() / "a.sf2", b = folder.path() / "b.sf2", c = folder.path() / "c.sf2";
  // The link's target is never created, so the link itself is there but leads to no file.
  std::filesystem::create_symlink(folder.path() / "gone.sf2", folder.path() / "link.sf2");

  host::midi::SynthSettings settings;
  // The search passes over a missing file, a dangling link and a folder before it reaches b; c
  // exists too but comes later.
  settings.fallback_soundfonts = {a, folder.path() / "link.sf2", folder.path(), b, c};
  EXPECT_EQ(host::midi::ChooseSoundfont(settings), b);
  // A given file is the only one tried, even when it is missing.
  settings.soundfont = a;
  EXPECT_EQ(host::midi::ChooseSoundfont(settings), a);
  // Without this reset the given file would still win and the fallbacks would not be consulted.
  // The same missing path that was returned as a given file is skipped as a fallback.
  settings.soundfont.reset();
  settings.fallback_soundfonts = {a};
  EXPECT_EQ(host::midi::ChooseSoundfont(settings), std::nullopt);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The sound options on the command line, in the settings file and in --help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.hpp"

namespace {

using app::Options;
using host::midi::MidiOutput;

// Follows the sound options from text to app::SoundOptions by two routes and then looks for them
// in the help. ParseCommandLine takes a list of arguments and gives back options together with one
// error string, empty when all were taken. ApplySettings lays the text of a settings file over the
// options it is handed and appends a warning for each line it refuses. The tests share no state,
// since each builds its own input.
TEST(SoundOptions, TakesEveryOneWithItsValue) {
  const app::ParsedOptions parsed = app::ParseCommandLine(std::vector<std::string>{
      "--midi", "alsa:Qsynth", "--mpu-base", "0x300", "--soundfont", "gm.sf2", "--gain", "2.5",
      "--reverb", "0", "--chorus=1", "--midi-capture", "out.mid", "--midi-log", "bytes.txt"});
  ASSERT_EQ(parsed.error, "");
  const app::SoundOptions& s = parsed.options.sound;
  EXPECT_EQ(s.output.kind, MidiOutput::Kind::Alsa);
  EXPECT_EQ(s.output.port, "Qsynth");
  EXPECT_EQ(s.mpu_base, 0x300);
  EXPECT_EQ(s.synth.soundfont, std::filesystem::path("gm.sf2"));
  EXPECT_EQ(s.synth.gain, 2.5);
  EXPECT_EQ(s.synth.reverb, 0.0);
  EXPECT_EQ(s.synth.chorus, 1.0);
  EXPECT_EQ(s.capture, std::filesystem::path("out.mid"));
  EXPECT_EQ(s.log, std::filesystem::path("bytes.txt"));

  // With no arguments nothing is overridden, so these are the values a plain start gets.
  const app::SoundOptions defaults = app::ParseCommandLine({}).options.sound;
  EXPECT_EQ(defaults.output.kind, MidiOutput::Kind::FluidSynth);
  EXPECT_EQ(defaults.mpu_base, 0x330);
  // One check for three optional values: it holds only while all of them are unset, and its
  // failure does not tell which one was set.
  EXPECT_FALSE(defaults.synth.soundfont || defaults.capture || defaults.log);
  // Any base the game does not probe is taken: the game then finds no interface.
  EXPECT_EQ(
      app::ParseCommandLine(std::vector<std::string>{"--mpu-base", "220"}).options.sound.mpu_base,
      0x220);
  EXPECT_EQ(
      app::ParseCommandLine(std::vector<std::string>{"--midi=none"}).options.sound.output.kind,
      MidiOutput::Kind::None);
}

TEST(SoundOptions, RefusesValuesOutOfRange) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The interface takes two ports, data at the base and status one above it. So FFFE is the
  // highest base, and a base can clash through its second port: 3D9 + 1 is 3DA, the VGA's input
  // status, and 5F + 1 is 60, the keyboard. Messages quote the value as typed, so 3c8 stays in
  // lower case.
  const Case cases[] = {
      {{"--midi", "pulse"}, "--midi takes fluidsynth, alsa, alsa:NAME or none, not 'pulse'"},
      {{"--midi", "alsa-x"}, "--midi takes fluidsynth, alsa, alsa:NAME or none, not 'alsa-x'"},
      {{"--mpu-base", "33g"}, "--mpu-base needs a port in hex from 0 to FFFE, not '33g'"},
      {{"--mpu-base", "FFFF"}, "--mpu-base needs a port in hex from 0 to FFFE, not 'FFFF'"},
      {{"--mpu-base", "0x"}, "--mpu-base needs a port in hex from 0 to FFFE, not '0x'"},
      {{"--mpu-base", "-330"}, "--mpu-base needs a port in hex from 0 to FFFE, not '-330'"},
      // The status port would hide the VGA's input status, or the data port the DAC's.
      {{"--mpu-base", "3D9"}, "--mpu-base 3D9 takes a port of the keyboard or the VGA"},
      {{"--mpu-base", "3c8"}, "--mpu-base 3c8 takes a port of the keyboard or the VGA"},
      {{"--mpu-base", "5f"}, "--mpu-base 5f takes a port of the keyboard or the VGA"},
      {{"--gain", "11"}, "--gain needs a number from 0 to 10, not '11'"},
      {{"--gain", "nan"}, "--gain needs a number from 0 to 10, not 'nan'"},
      {{"--gain", "loud"}, "--gain needs a number from 0 to 10, not 'loud'"},
      {{"--reverb", "1.5"}, "--reverb needs a number from 0 to 1, not '1.5'"},
      {{"--chorus", "-0.1"}, "--chorus needs a number from 0 to 1, not '-0.1'"},
      {{"--soundfont", ""}, "--soundfont needs a file name"},
      {{"--midi-log"}, "option '--midi-log' needs a value (FILE)"},
  };
  for (const Case& c : cases) {
    // The whole message is compared, so a change of wording in the parser must be made here too.
    EXPECT_EQ(app::ParseCommandLine(c.args).error, c.error) << testing::PrintToString(c.args);
  }
}

TEST(SoundOptions, TheSoundStandsInTheSettingsFileButTheFilesAndPortDoNot) {
  const std::string text =
      "midi = alsa\n"
      "soundfont = /opt/gm.sf2\n"
      "gain = 1.5\n"
      "reverb = 0.25\n"
      "chorus = 0\n"
      "mpu-base = 300\n"
      "midi-log = bytes.txt\n"
      "gain = 12\n";
  std::vector<std::string> warnings;
  const Options o = app::ApplySettings(text, Options{}, warnings);
  EXPECT_EQ(o.sound.output.kind, MidiOutput::Kind::Alsa);
  EXPECT_EQ(o.sound.synth.soundfont, std::filesystem::path("/opt/gm.sf2"));
  EXPECT_EQ(o.sound.synth.gain, 1.5);
  EXPECT_EQ(o.sound.synth.reverb, 0.25);
  EXPECT_EQ(o.sound.synth.chorus, 0.0);
  EXPECT_EQ(o.sound.mpu_base, 0x330);
  EXPECT_FALSE(o.sound.log);
  // Lines count from 1 and the warnings come in file order. An extra warning would fail the
  // comparison as well.
  const std::vector<std::string> expected = {
      "line 6: unknown setting 'mpu-base'",
      "line 7: unknown setting 'midi-log'",
      "line 8: --gain needs a number from 0 to 10, not '12'",
  };
  EXPECT_EQ(warnings, expected);
}

TEST(SoundOptions, HelpListsThemWithTheirDefaults) {
  const std::string help = app::HelpText("/usr/share/dravick2");
  for (const char* text :
       {"--midi fluidsynth|alsa[:NAME]|none", "(default: fluidsynth)", "--mpu-base HEX",
        "(default: 330)", "--soundfont FILE", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2", "--gain G", "(default: 0.5)", "--reverb R",
        "(default: 0.6)", "--chorus C", "(default: 0.2)", "--midi-capture FILE", "--midi-log FILE",
        "RETRACE HEX"}) {
    // The text may stand anywhere in the help, so this does not tie a default to its option.
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

}  // namespace

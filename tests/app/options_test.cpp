// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using app::Options;
using app::ParseCommandLine;
using host::Scaling;

// Checks how arguments and settings text become an Options value, and what is said about those
// that do not fit. Parse is for arguments that should be accepted: it expects an empty error and
// returns the options, built on a base the caller may fill first. ErrorOf is for refused ones and
// keeps just the error text. ApplySettings also builds on a base, but a bad line there adds a
// warning and the other lines still take effect.
Options Parse(std::vector<std::string> args, Options base = {}) {
  const app::ParsedOptions parsed = ParseCommandLine(args, std::move(base));
  // ASSERT_* works just in functions that return void, so an unexpected error is noted here and
  // the options are returned regardless.
  EXPECT_EQ(parsed.error, "");
  return parsed.options;
}

std::string ErrorOf(std::vector<std::string> args) {
  return ParseCommandLine(args).error;
}

TEST(ParseCommandLine, TheFirstArgumentThatIsNoOptionStartsTheGamesTail) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // From the first argument that is no option, the rest is joined with single spaces. '--' ends
  // the options without entering the tail, which lets a name begin with two dashes. An empty
  // argument still counts: 'a', '', 'b' gives two spaces, one on each side of nothing.
  const Case cases[] = {
      {{}, ""},
      {{"song.mid"}, "song.mid"},
      {{"--headless", "my", "song.mid"}, "my song.mid"},
      {{"song.mid", "--headless"}, "song.mid --headless"},  // the tail is the game's, all of it
      {{"-h"}, "-h"},
      {{"--seed", "5", "--", "--odd.mid"}, "--odd.mid"},
      {{"a", "", "b"}, "a  b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.args).command_line_tail, c.tail) << testing::PrintToString(c.args);
  }
  EXPECT_FALSE(Parse({"song.mid", "--headless"}).headless);
}

TEST(ParseCommandLine, TakesEveryOptionWithItsValue) {
  // Values come both as the next argument and after '='. 4294967295 is the largest 32-bit seed,
  // and '--frames 0' must survive as a value that was given.
  const Options o =
      Parse({"--data", "/games/d2", "--headless", "--seed=4294967295", "--record", "out.txt",
             "--replay", "in.txt", "--frames", "0", "--shot", "5:a.png", "--shot=700:dir/b:c.png",
             "--scale", "integer", "--square-pixels", "--no-vsync", "--fullscreen"});
  EXPECT_EQ(o.data, std::filesystem::path("/games/d2"));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.record, std::filesystem::path("out.txt"));
  EXPECT_EQ(o.replay, std::filesystem::path("in.txt"));
  EXPECT_EQ(o.frames, 0u);
  // The retrace ends at the first colon, so 700:dir/b:c.png is retrace 700 and the file
  // dir/b:c.png. Requests keep the order they were given in.
  const std::vector<host::ShotRequest> shots = {{5, "a.png"}, {700, "dir/b:c.png"}};
  EXPECT_EQ(o.shots, shots);
  // The braces go by position: scaling, square pixels, vsync, full screen.
  EXPECT_EQ(o.presentation, (host::Presentation{Scaling::kInteger, true, false, true}));
  EXPECT_FALSE(o.help);

  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"--version"}).version);
  const Options defaults = Parse({});
  EXPECT_EQ(defaults.presentation, host::Presentation{});
  EXPECT_FALSE(defaults.seed || defaults.frames || defaults.data || defaults.headless);
}

TEST(ParseCommandLine, TheCommandLineWinsOverTheSettingsAndTheLastSayWins) {
  Options base;
  base.presentation.vsync = false;
  base.presentation.scaling = Scaling::kNearest;
  // Just the options named here change the base: vsync goes from off to on, nearest scaling stays,
  // and the second seed replaces the first.
  const Options o = Parse({"--vsync", "--seed", "1", "--seed", "2"}, base);
  EXPECT_TRUE(o.presentation.vsync);
  EXPECT_EQ(o.presentation.scaling, Scaling::kNearest);
  EXPECT_EQ(o.seed, 2u);
}

TEST(ParseCommandLine, NamesWhatItDidNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A missing value and an empty one are told apart: '--data' alone lacks its DIR, while '--data'
  // with '' has a value that names no folder. Numbers must fit and be used up whole: -1 may not
  // wrap round to 4294967295, 4294967296 is one too many for 32 bits, and 12x is not read as 12.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--no-headless"}, "unknown option '--no-headless'"},
      {{"--no-seed", "3"}, "unknown option '--no-seed'"},
      {{"--Help"}, "unknown option '--Help'"},
      {{"--data"}, "option '--data' needs a value (DIR)"},
      {{"--headless=yes"}, "option '--headless' takes no value"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"},
       "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", "12x"}, "--seed needs a whole number from 0 to 4294967295, not '12x'"},
      {{"--frames", ""}, "--frames needs a whole number of retraces, not ''"},
      {{"--shot", "0:a.png"}, "--shot needs RETRACE:FILE.png, RETRACE from 1, not '0:a.png'"},
      {{"--shot", "a.png"}, "--shot needs RETRACE:FILE.png, RETRACE from 1, not 'a.png'"},
      {{"--shot", "5:"}, "--shot needs RETRACE:FILE.png, RETRACE from 1, not '5:'"},
      {{"--shot", "x5:a.png"}, "--shot needs RETRACE:FILE.png, RETRACE from 1, not 'x5:a.png'"},
      {{"--scale", "smooth"}, "--scale takes sharp, nearest, integer or crt, not 'smooth'"},
      {{"--data", ""}, "--data needs a folder"},
      {{"--level", "0"}, "--level needs a level number from 1, not '0'"},
      {{"--level", "x"}, "--level needs a level number from 1, not 'x'"},
      {{"--continue=yes"}, "option '--continue' takes no value"},
      {{"--screenshots", ""}, "--screenshots needs a folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.args), c.error) << testing::PrintToString(c.args);
  }
}

TEST(ParseCommandLine, TakesTheWindowsAndTheProgressOptions) {
  const Options o = Parse({"--scale", "crt", "--screenshots", "shots", "--continue"});
  EXPECT_EQ(o.presentation.scaling, Scaling::kCrt);
  EXPECT_EQ(o.screenshots, std::filesystem::path("shots"));
  EXPECT_EQ(o.start_level, 0);  // the level reached
  EXPECT_FALSE(o.fullscreen_given);
  // Both options write start_level, so the later one wins: 3 in this order, 0 in the other.
  // '--level 0' is refused, so 0 can stand for --continue.
  EXPECT_EQ(Parse({"--continue", "--level", "3"}).start_level, 3);
  EXPECT_EQ(Parse({"--level", "3", "--continue"}).start_level, 0);
  EXPECT_FALSE(Parse({}).start_level);
  // Full screen said either way wins over the window kept from the last run.
  EXPECT_TRUE(Parse({"--no-fullscreen"}).fullscreen_given);
  std::vector<std::string> warnings;
  // In the settings, too, 'no' counts as given: the flag records that full screen was mentioned,
  // not which way.
  const Options set = app::ApplySettings("screenshots = /pics\nfullscreen = no\n", {}, warnings);
  EXPECT_EQ(set.screenshots, std::filesystem::path("/pics"));
  EXPECT_TRUE(set.fullscreen_given);
  EXPECT_TRUE(warnings.empty());
}

TEST(ApplySettings, TakesTheWindowOptionsAndWarnsAboutTheRest) {
  const std::string text =
      "# my settings\n"
      "scale = nearest\n"
      "  vsync=no   # a comment after the value\r\n"
      "fullscreen = maybe\n"
      "square-pixels = yes\n"
      "seed = 5\n"
      "\n"
      "just words\n"
      "scale = huge";
  std::vector<std::string> warnings;
  const Options o = app::ApplySettings(text, Options{}, warnings);
  EXPECT_EQ(o.presentation, (host::Presentation{Scaling::kNearest, true, false, false}));
  EXPECT_FALSE(o.seed);  // not a setting: the command line's alone
  const std::vector<std::string> expected = {
      "line 4: fullscreen takes yes or no",
      "line 6: unknown setting 'seed'",
      "line 8: expected 'key = value'",
      "line 9: --scale takes sharp, nearest, integer or crt, not 'huge'",
  };
  EXPECT_EQ(warnings, expected);
}

TEST(ApplySettings, MapsKeysAndPadButtonsAndWarnsAboutNamesItDoesNotKnow) {
  namespace keys = machine::keys;
  const std::string text =
      "key-up = W\n"
      "key-left = a, Left   # several host keys for one PC key\n"
      "key-pause = P\n"
      "key-none = CapsLock\n"
      "pad-x = 2\n"
      "pad-start = none\n"
      "auto-pause = no\n"
      "key-jump = Space\n"
      "key-down = Nokey\n"
      "key-down =\n"
      "pad-select = 1\n"
      "pad-a = 99\n";
  std::vector<std::string> warnings;
  const Options o = app::ApplySettings(text, Options{}, warnings);
  // The map runs the other way from the text, from host key to target, so 'key-left = a, Left'
  // becomes two entries. The two refused key-down lines leave none.
  const std::map<machine::KeyId, host::Controls::Target> expected_keys = {
      {0x11, keys::kUp},
      {0x1E, keys::kLeft},
      {keys::kLeft, keys::kLeft},
      {0x19, host::Controls::kPause},
      {keys::kCapsLock, host::Controls::kNothing}};
  EXPECT_EQ(o.controls.keys, expected_keys);
  EXPECT_EQ(o.controls.OfButton(host::PadButton::kX), keys::k2);
  EXPECT_EQ(o.controls.OfButton(host::PadButton::kStart), host::Controls::kNothing);
  EXPECT_EQ(o.controls.OfButton(host::PadButton::kA), keys::k1);  // the default stays
  EXPECT_FALSE(o.controls.auto_pause);
  const std::vector<std::string> expected = {
      "line 8: key-jump: no PC key is called 'jump'",
      "line 9: key-down needs key names, not 'Nokey'",
      "line 10: key-down needs a key name",
      "line 11: pad-select: no controller button is called 'select'",
      "line 12: pad-a needs a key name, pause or none, not '99'",
  };
  EXPECT_EQ(warnings, expected);
}

TEST(HelpText, ListsEveryOptionWithItsDefault) {
  const std::string help = app::HelpText("/usr/share/dravick2");
  // Each entry is looked for by itself as a piece of the text, so the order and layout of the help
  // may change freely.
  for (const char* option : {"--help",
                             "--version",
                             "--data DIR",
                             "--headless",
                             "--seed N",
                             "--record FILE",
                             "--replay FILE",
                             "--frames N",
                             "--shot N:FILE.png",
                             "--scale sharp|nearest|integer|crt",
                             "--continue",
                             "--level N",
                             "--screenshots DIR",
                             "F12",
                             "--[no-]square-pixels",
                             "--[no-]vsync",
                             "--[no-]fullscreen",
                             "--[no-]auto-pause",
                             "key-PCKEY = HOSTKEY",
                             "pad-BUTTON = PCKEY",
                             "Ctrl+M",
                             "(default: sharp)",
                             "(default: on)",
                             "/usr/share/dravick2",
                             "[SONG]"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace

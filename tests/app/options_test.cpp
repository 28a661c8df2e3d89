// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.hpp"
#include "host/common/host_actions.hpp"
#include "host/common/settings_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using app::Options;
using app::ParseCommandLine;
using host::Scaling;

// Parses a command line that must be accepted, laid over base. An error fails the calling test but
// does not stop it: this helper returns a value, so it can use EXPECT but not ASSERT, and the
// caller goes on with the options it gets back.
Options Parse(std::vector<std::string> args, Options base = {}) {
  const app::ParsedOptions parsed = ParseCommandLine(args, std::move(base));
  EXPECT_EQ(parsed.error, "");
  return parsed.options;
}

// Gives only the parser's error text, with default options underneath. An accepted command line
// gives an empty string, so a case that wrongly passes shows up as a mismatch.
std::string ErrorOf(std::vector<std::string> args) {
  return ParseCommandLine(args).error;
}

// Options are read up to the first argument that is none. From there on every argument belongs to
// the tail, even one spelled like an option, and the tail is the arguments joined by single
// spaces.
TEST(ParseCommandLine, TheFirstArgumentThatIsNoOptionStartsTheGamesTail) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  // A single dash does not make an option, so -h goes to the game. A bare -- ends the options and
  // is itself dropped, which lets a song's name begin with two dashes. An empty argument keeps its
  // place in the join: a, nothing, b gives two spaces between a and b.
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
  // An option's name behind the song must not take effect as well as being passed on.
  EXPECT_FALSE(Parse({"song.mid", "--headless"}).headless);
}

TEST(ParseCommandLine, TakesEveryOptionWithItsValue) {
  // Both spellings of a value are mixed here on purpose, --seed=N as well as --seed N. The seed is
  // the largest that 32 bits hold, one below the first value that is refused.
  const Options o =
      Parse({"--data", "/games/d2", "--headless", "--seed=4294967295", "--record", "out.txt",
             "--replay", "in.txt", "--frames", "0", "--shot", "5:a.png", "--shot=700:dir/b:c.png",
             "--scale", "integer", "--square-pixels", "--no-vsync", "--fullscreen"});
  EXPECT_EQ(o.data, std::filesystem::path("/games/d2"));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.record, std::filesystem::path("out.txt"));
  EXPECT_EQ(o.replay, std::filesystem::path("in.txt"));
  // Zero is a legal number of frames, unlike the RETRACE of a --shot, which starts at 1.
  EXPECT_EQ(o.frames, 0u);
  // A shot is split at its first colon only, so 700:dir/b:c.png means retrace 700 and the file
  // dir/b:c.png. The requests stay in the order they were given.
  const std::vector<host::ShotRequest> shots = {{5, "a.png"}, {700, "dir/b:c.png"}};
  EXPECT_EQ(o.shots, shots);
  // The members are, in order, scaling, square pixels, vsync and full screen. Vsync is the false
  // one, from --no-vsync.
  EXPECT_EQ(o.presentation, (host::Presentation{Scaling::kInteger, true, false, true}));
  EXPECT_FALSE(o.help);

  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"--version"}).version);
  // An empty command line must leave the options as they are by default, or values from the
  // settings could not show through.
  const Options defaults = Parse({});
  EXPECT_EQ(defaults.presentation, host::Presentation{});
  EXPECT_FALSE(defaults.seed || defaults.frames || defaults.data || defaults.headless);
}

TEST(ParseCommandLine, TheCommandLineWinsOverTheSettingsAndTheLastSayWins) {
  // The base plays the part of options already filled from the settings file. Both values are set
  // away from what the checks could get by chance: vsync is turned back on by the command line,
  // while the scaling is not mentioned there and has to survive.
  Options base;
  base.presentation.vsync = false;
  base.presentation.scaling = Scaling::kNearest;
  const Options o = Parse({"--vsync", "--seed", "1", "--seed", "2"}, base);
  EXPECT_TRUE(o.presentation.vsync);
  EXPECT_EQ(o.presentation.scaling, Scaling::kNearest);
  EXPECT_EQ(o.seed, 2u);
}

// The whole message is compared, since it is what the player reads: it has to name the option and
// quote the value exactly as typed.
TEST(ParseCommandLine, NamesWhatItDidNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The no- form exists only for some switches, so --no-headless and --no-seed are unknown as a
  // whole, and names are matched with their case. An option that needs a value takes the next
  // argument even if it starts with a dash, as -1 does here. Numbers must be used up to their last
  // character, so 12x is refused, and 4294967296 must be refused too and not wrap round to 0.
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
  // --continue is stored as start level 0, which is why --level itself accepts numbers only from
  // 1.
  const Options o = Parse({"--scale", "crt", "--screenshots", "shots", "--continue"});
  EXPECT_EQ(o.presentation.scaling, Scaling::kCrt);
  EXPECT_EQ(o.screenshots, std::filesystem::path("shots"));
  EXPECT_EQ(o.start_level, 0);  // the level reached
  EXPECT_FALSE(o.fullscreen_given);
  // The two options set the same field, so the later one decides: 3 when --level comes last, 0
  // when --continue does.
  EXPECT_EQ(Parse({"--continue", "--level", "3"}).start_level, 3);
  EXPECT_EQ(Parse({"--level", "3", "--continue"}).start_level, 0);
  EXPECT_FALSE(Parse({}).start_level);
  // Full screen said either way wins over the window kept from the last run.
  EXPECT_TRUE(Parse({"--no-fullscreen"}).fullscreen_given);
  std::vector<std::string> warnings;
  // In the settings file a plain no also counts as full screen having been given, just as
  // --no-fullscreen does on the command line.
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
  // Warnings come in the order of the lines, and a bad line does not keep later ones from being
  // read. A bad scale is described in the same words as on the command line.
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
  // The map goes from host key to what it stands for, so one line with two keys, a and Left, makes
  // two entries. The whole map is compared: an entry left behind by a refused key-down line would
  // fail the test.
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
      "line 6: pad-start: start now stands for nothing, no longer for action-pause",
      "line 8: key-jump: no PC key is called 'jump'",
      "line 9: key-down needs key names, not 'Nokey'",
      "line 10: key-down needs a key name",
      "line 11: pad-select: no controller button is called 'select'",
      "line 12: pad-a needs a key name, pause or none, not '99'",
  };
  EXPECT_EQ(warnings, expected);
}

// Two lookups are checked for each key: what it stands for in the game, and which action it asks
// of the host. A key must not do both, so the rules here decide who keeps it, and the player is
// told when a binding is lost.
TEST(ApplySettings, SaysWhichBindingWinsWhereAKeyIsBothTheGamesAndAnActions) {
  using host::HostAction;
  namespace keys = machine::keys;
  constexpr machine::KeyId kF11 = 0x57, kF12 = 0x58;
  struct Case {
    std::string text;
    // The exact warnings in order; an empty list means that the text must pass without a word.
    std::vector<std::string> said;
    // The one key that both lookups are asked about after the text is applied.
    machine::KeyId key;
    host::Controls::Target target;  // what the key stands for afterwards
    HostAction action;              // and what it asks of the host
  };
  const Case cases[] = {
      // A key-line takes a key from an action's default.
      {"key-up = F12, Pause\n",
       {"line 1: key-up: F12 now stands for Up, no longer for action-screenshot",
        "line 1: key-up: Pause now stands for Up, no longer for action-pause"},
       kF12,
       keys::kUp,
       HostAction::kNone},
      // An action-line wins over a key-line, wherever it stands.
      {"key-up = F11\naction-screenshot = F11\n",
       {"line 1: key-up: F11 stays with action-screenshot (line 2), not Up"},
       kF11,
       kF11,
       HostAction::kScreenshot},
      // A later action-line takes a binding from an earlier one or from a default.
      {"action-mute = F12\n",
       {"line 1: action-mute: F12 no longer goes to action-screenshot"},
       kF12,
       kF12,
       HostAction::kToggleMute},
      // The Pause key made the pause again changes nothing worth a word.
      {"key-pause = Pause, P\n",
       {},
       keys::kPause,
       host::Controls::kPause,
       HostAction::kTogglePause},
      {"action-pause = none\n", {}, keys::kPause, host::Controls::kNothing, HostAction::kNone},
      {"action-jump = J\naction-mute = Ctrl+Nokey\naction-mute =\n",
       {"line 1: action-jump: no action is called 'jump' (pause, mute, volume-down, volume-up, "
        "screenshot, fullscreen)",
        "line 2: action-mute cannot bind 'Ctrl+Nokey'",
        "line 3: action-mute needs a key name, a 'character' or pad-BUTTON"},
       kF12,
       kF12,
       HostAction::kScreenshot},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    const Options o = app::ApplySettings(c.text, Options{}, warnings);
    EXPECT_EQ(warnings, c.said) << c.text;
    EXPECT_EQ(o.controls.OfKey(c.key), c.target) << c.text;
    EXPECT_EQ(o.controls.actions.OfKey({c.key, 0}), c.action) << c.text;
  }
  // A pad- line against an action-line: the button stays the action's, and the mapping
  // that gave way leaves the button as it was.
  std::vector<std::string> warnings;
  const Options o =
      app::ApplySettings("action-screenshot = F12, pad-back\npad-back = 2\n", Options{}, warnings);
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "line 2: pad-back: back stays with action-screenshot (line 1), not 2"});
  EXPECT_EQ(o.controls.actions.OfButton(host::PadButton::kBack), HostAction::kScreenshot);
  // Return and not 2 shows that the losing pad- line was dropped whole, not just hidden behind the
  // action.
  EXPECT_EQ(o.controls.OfButton(host::PadButton::kBack), keys::kReturn);
}

// Each row of the table that belongs to the settings file is turned into a line and applied alone,
// so the table cannot list a setting that the reader refuses. The lines that carry defaults are
// then applied together and compared with untouched options.
TEST(SettingsTable, EveryRowOfTheSettingsFileIsTakenAndItsDefaultIsTheDefault) {
  std::string defaults;
  for (const host::SettingSpec& row : app::SettingsTable()) {
    if (row.home != host::SettingHome::kSettingsFile)
      continue;
    std::string line(row.name);
    // These three rows name a family of settings and are not names that can be written in a file,
    // so one real member stands in for each.
    if (line == "key-PCKEY")
      line = "key-up = W";
    else if (line == "pad-BUTTON")
      line = "pad-x = 2";
    else if (line == "action-NAME")
      line = "action-mute = Ctrl+'m'";
    else if (!row.default_value.empty())
      line += " = " + std::string(row.default_value);
    else
      line += row.kind == host::SettingKind::kSwitch ? " = yes" : " = /somewhere";
    if (!row.default_value.empty())
      defaults += line + '\n';
    std::vector<std::string> warnings;
    app::ApplySettings(line, Options{}, warnings);
    EXPECT_TRUE(warnings.empty()) << line << ": " << testing::PrintToString(warnings);
    if (row.kind == host::SettingKind::kChoice) {
      // Takes the choices off the front one at a time, split at the bars. The last one has no bar
      // after it, so find gives npos and substr takes the rest; std::min then keeps remove_prefix
      // from going one past the end, cutting 3 characters for crt, not 4.
      for (std::string_view rest = row.choices; !rest.empty();) {
        const std::string_view choice = rest.substr(0, rest.find('|'));
        rest.remove_prefix(std::min(choice.size() + 1, rest.size()));
        app::ApplySettings(std::string(row.name) + " = " + std::string(choice), Options{},
                           warnings);
      }
      EXPECT_TRUE(warnings.empty()) << row.name << ": " << testing::PrintToString(warnings);
    }
  }
  // Every default the table gives is the one a run without settings has.
  std::vector<std::string> warnings;
  const Options told = app::ApplySettings(defaults, Options{}, warnings);
  const Options none;
  EXPECT_EQ(told.presentation.scaling, none.presentation.scaling);
  EXPECT_EQ(told.presentation.square_pixels, none.presentation.square_pixels);
  EXPECT_EQ(told.presentation.vsync, none.presentation.vsync);
  EXPECT_EQ(told.controls.auto_pause, none.controls.auto_pause);
  EXPECT_EQ(told.access.speed, none.access.speed);
  EXPECT_EQ(told.access.colours, none.access.colours);
  EXPECT_EQ(told.access.speak, none.access.speak);
  EXPECT_EQ(told.access.timer, none.access.timer);
  EXPECT_EQ(told.sound.output.kind, none.sound.output.kind);
  EXPECT_EQ(told.sound.synth.gain, none.sound.synth.gain);
  EXPECT_EQ(told.sound.synth.reverb, none.sound.synth.reverb);
  EXPECT_EQ(told.sound.synth.chorus, none.sound.synth.chorus);

  // A setting is looked up by name and by the file it lives in. The volume is not kept in the
  // settings file, so asking for it there finds no row.
  EXPECT_EQ(host::FindStateSetting("volume", host::SettingHome::kSettingsFile), nullptr);
  EXPECT_EQ(host::FindStateSetting("fullscreen", host::SettingHome::kWindowFile)->default_value,
            "no");
  // --help names them all.
  const std::string help = app::HelpText("/usr/share/dravick2");
  // Only the text from this phrase on is searched, so a name that occurs just in the options part
  // of the help does not count as listed.
  const std::string listed = help.substr(help.find("These are"));
  for (const host::SettingSpec& row : app::SettingsTable()) {
    if (row.home != host::SettingHome::kSettingsFile || row.kind == host::SettingKind::kBindings)
      continue;
    const std::string name(row.name);
    // The space before and the comma or full stop after make it a match for the whole name, not
    // for a piece of a longer one. The full stop is for the last name in the list.
    EXPECT_TRUE(listed.find(" " + name + ",") != std::string::npos ||
                listed.find(" " + name + ".") != std::string::npos)
        << name;
  }
  // The checks look for a row's exact text, so the order of the fields and the spacing are part of
  // what is tested.
  const std::string json = app::SettingsTableJson();
  EXPECT_NE(json.find(R"({"name": "volume", "kind": "whole-number", "file": "volume", "low": 0, )"
                      R"("high": 100, "default": "100"})"),
            std::string::npos)
      << json;
  // The forms of --midi are this system's.
  EXPECT_NE(json.find(R"({"name": "midi", "kind": "text", "file": "dravick2.conf", "choices": ")" +
                      std::string(host::midi::kMidiOutputForms) + R"(", "default": ")" +
                      std::string(host::midi::kMidiOutputDefault) + "\"}"),
            std::string::npos)
      << json;
}

TEST(HelpText, ListsEveryOptionWithItsDefault) {
  const std::string help = app::HelpText("/usr/share/dravick2");
  // Each entry is looked up as plain text anywhere in the help. The installed folder is the path
  // handed to HelpText, which shows that the help names the folder in use.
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
  // action-NAME's names are the action table's, every one.
  const std::string names =
      help.substr(help.find("NAME: "), help.find("PCKEY and") - help.find("NAME: "));
  for (const host::HostAction action : host::AllHostActions()) {
    const std::string name(host::HostActionName(action));
    EXPECT_TRUE(names.find(" " + name + ",") != std::string::npos ||
                names.find(" " + name + ")") != std::string::npos)
        << name;
  }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/control_settings.hpp"
#include "host/common/host_actions.hpp"
#include "host/common/key_value_text.hpp"
#include "host/common/replay_file.hpp"
#include "host/common/settings_table.hpp"
#include "machine/ascii.hpp"
#include "machine/host_path.hpp"
#include "machine/number_text.hpp"
#include "machine/ports.hpp"

namespace app {

namespace {

// Reads the program's options from the command line and the settings file, and describes them for
// --help and for the settings table. One table, kOptions, drives this: a row says how an option is
// written, where it may stand and which function stores its value. Both parsers find a row with
// FindOption, store through SetValue or set_switch, and work on their own copy of Options. The
// command line stops at its first error, while the settings file skips a bad line, adds a warning
// and goes on. Control lines go to ControlSettings instead.
enum class Form {
  kAction,    // --NAME
  kValue,     // --NAME VALUE or --NAME=VALUE
  kSwitch,    // --NAME and --no-NAME; NAME = yes|no in the settings file
  kSettings,  // no option: lines of the settings file alone (the controls)
};

using Kind = host::SettingKind;
using Home = host::SettingHome;

// Where an option that names a file or a folder keeps it.
using PathField = std::optional<std::filesystem::path>& (*)(Options&);

// One option of the command line, one key of the settings file, or both: its name (the
// option without "--" is the key), what it holds, where it is kept, its help and where
// its value goes. A new setting is one row here.
struct OptionSpec {
  std::string_view name = {};
  // Decides which of the setters below the parsers call: set_switch for kAction and kSwitch, and
  // for kValue the one SetValue picks. A row needs the matching setter, since the call is made
  // without a test for null.
  Form form = Form::kAction;
  // As --help shows the value; the choices when empty.
  std::string_view value_name = {};
  Home home = Home::kCommandLine;  // kSettingsFile: may stand in the settings file too
  Kind kind = Kind::kText;
  std::string_view choices = {};  // kChoice: "sharp|nearest|integer|crt"
  double low = 0, high = 0;       // kNumber: the range the value is taken in
  // As the settings file would hold it; --help shows it too (a switch's as on or off).
  std::string_view default_value = {};
  std::string_view help = {};
  // --help's default where it is not a value, or there is no row in the settings file.
  std::string_view default_text = {};
  // When set, gives the default text instead, for defaults that live elsewhere.
  std::string (*default_of)() = nullptr;
  // Returns an error text, or an empty one when the value was taken.
  std::string (*set_value)(Options&, std::string_view value) = nullptr;
  // kAction rows use it too and ignore `on`, which is true for them because their --no- form is
  // refused.
  void (*set_switch)(Options&, bool on) = nullptr;
  // Instead of set_value, for the options whose value is a file (or folder) name.
  PathField path = nullptr;
  // Instead of set_value, for a kNumber: the value, already taken in [low, high].
  void (*set_number)(Options&, double value) = nullptr;
};

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  return machine::NumberFrom<Number>(text);
}

std::string SetSeed(Options& o, std::string_view v) {
  const auto n = ParseNumber<std::uint32_t>(v);
  if (!n)
    return "--seed needs a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
  o.seed = *n;
  return {};
}
std::string SetFrames(Options& o, std::string_view v) {
  const auto n = ParseNumber<std::uint64_t>(v);
  if (!n)
    return "--frames needs a whole number of retraces, not '" + std::string(v) + "'";
  o.frames = *n;
  return {};
}
std::string AddShot(Options& o, std::string_view v) {
  // Splits at the first colon, so the file name may hold others: `12:C:\a.png` is retrace 12 and
  // the file `C:\a.png`.
  const std::size_t colon = v.find(':');
  const std::string bad =
      "--shot needs RETRACE:FILE.png, RETRACE from 1, not '" + std::string(v) + "'";
  if (colon == std::string_view::npos || colon + 1 == v.size())
    return bad;
  const auto retrace = ParseNumber<std::uint64_t>(v.substr(0, colon));
  if (!retrace || *retrace == 0)
    return bad;
  // Appends where the other setters replace, which is what lets --shot be repeated.
  o.shots.push_back({*retrace, machine::PathFromUtf8(v.substr(colon + 1))});
  return {};
}
std::string SetLink(Options& o, std::string_view v) {
  if (v.empty())
    return "--link needs a level link";
  o.link = std::string(v);
  return {};
}
std::string SetScale(Options& o, std::string_view v) {
  const auto scaling = host::ScalingFromName(v);
  if (!scaling)
    return "--scale takes sharp, nearest, integer or crt, not '" + std::string(v) + "'";
  o.presentation.scaling = *scaling;
  return {};
}
std::string SetStartLevel(Options& o, std::string_view v) {
  const auto n = ParseNumber<int>(v);
  // 0 is kept out because --continue stores 0 in start_level to ask for the highest level reached.
  if (!n || *n < 1 || *n > host::kMaxMenuLevel)
    return "--level needs a level number from 1, not '" + std::string(v) + "'";
  o.start_level = *n;
  return {};
}

std::string SetSpeed(Options& o, std::string_view v) {
  const auto speed = host::ParseSpeed(v);
  if (!speed)
    return "--speed takes 50, 60, 70, 80, 90 or 100, not '" + std::string(v) + "'";
  o.access.speed = *speed;
  return {};
}

std::string SetColours(Options& o, std::string_view v) {
  const auto preset = host::ColourPresetFromName(v);
  if (!preset) {
    return "--colours takes " + std::string(host::kColourPresetNames) + ", not '" + std::string(v) +
           "'";
  }
  o.access.colours = *preset;
  return {};
}

std::string SetMidi(Options& o, std::string_view v) {
  const auto output = host::midi::ParseMidiOutput(v);
  if (!output)
    return "--midi takes " + std::string(host::midi::kMidiOutputChoices) + ", not '" +
           std::string(v) + "'";
  o.sound.output = *output;
  return {};
}

// The machine's own ports, which an MPU-401 must leave alone.
bool ClashesWithTheMachine(std::uint32_t base) {
  for (const std::uint32_t port : machine::kMachinePorts) {
    // The interface takes two ports in a row, base and base + 1, so a machine port P rules out
    // both P and P - 1 as the base.
    if (base == port || base + 1 == port)
      return true;
  }
  return false;
}

std::string SetMpuBase(Options& o, std::string_view v) {
  std::string_view digits = v;
  // The digits are read as hex with or without the prefix, so `330` and `0x330` both give 816.
  if (digits.starts_with("0x") || digits.starts_with("0X"))
    digits.remove_prefix(2);
  const auto number = machine::NumberFrom<std::uint32_t>(digits, 16);
  const std::uint32_t base = number.value_or(0);
  // The limit is FFFE and not FFFF so that base + 1 still fits in 16 bits. A refused text also
  // leaves base at 0, which is a port in range, hence the separate test of number.
  if (!number || base > 0xFFFE)
    return "--mpu-base needs a port in hex from 0 to FFFE, not '" + std::string(v) + "'";
  if (ClashesWithTheMachine(base))
    return "--mpu-base " + std::string(v) + " takes a port of the keyboard or the VGA";
  o.sound.mpu_base = static_cast<std::uint16_t>(base);
  return {};
}

// A stream drops trailing zeros, so the range in a message reads `0 to 10`; std::to_string would
// give `10.000000`.
std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}
std::string DefaultSoundfont() {
  std::string text = "the first of ";
  const auto candidates = host::midi::DebianSoundfonts();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Puts commas between the names and \"and\" before the last. With three candidates, i = 1 adds
    // a comma, and i = 2, where i + 1 equals the size, adds the \"and\".
    if (i > 0)
      text += i + 1 == candidates.size() ? " and " : ", ";
    text += candidates[i].string();
  }
  return text + " that exists";
}

// This and the similar functions after it hand out a reference to one field, so that SetValue can
// store a path without knowing which option it serves. The table holds them as PathField pointers.
std::optional<std::filesystem::path>& DataFolder(Options& o) {
  return o.data;
}
std::optional<std::filesystem::path>& RecordFile(Options& o) {
  return o.record;
}
std::optional<std::filesystem::path>& ReplayFile(Options& o) {
  return o.replay;
}
std::optional<std::filesystem::path>& VerifyFile(Options& o) {
  return o.verify;
}
std::optional<std::filesystem::path>& ScreenshotsFolder(Options& o) {
  return o.screenshots;
}
std::optional<std::filesystem::path>& SplitsFile(Options& o) {
  return o.access.splits;
}
std::optional<std::filesystem::path>& SoundfontFile(Options& o) {
  return o.sound.synth.soundfont;
}
std::optional<std::filesystem::path>& CaptureFile(Options& o) {
  return o.sound.capture;
}
std::optional<std::filesystem::path>& LogFile(Options& o) {
  return o.sound.log;
}

// The order of the rows is the order of --help, of the settings table and of the list of option
// names. Within a row the fields have to follow their order in OptionSpec, as designated
// initialisers demand. The lambdas capture nothing, so they convert to plain function pointers.
// default_value is text for the help and the settings table: neither parser stores it, so a
// changed default has to be changed where Options gets its starting values too.
constexpr std::array kOptions = {
    OptionSpec{.name = "help",
               .help = "show this help and exit",
               .set_switch = [](Options& o, bool) { o.help = true; }},
    OptionSpec{.name = "version",
               .help = "show the version and exit",
               .set_switch = [](Options& o, bool) { o.version = true; }},
    OptionSpec{.name = "data",
               .form = Form::kValue,
               .value_name = "DIR",
               .kind = Kind::kFolder,
               .help = "the game folder, holding screen/, sprites/, levels/ and music/",
               .default_text = "the working directory when it holds them, else the installed "
                               "folder",
               .path = DataFolder},
    OptionSpec{.name = "headless",
               .help = "no window and no sound (the MIDI still goes to --midi-log and "
                       "--midi-capture); the clock runs as fast as it can",
               .set_switch = [](Options& o, bool) { o.headless = true; }},
    OptionSpec{.name = "seed",
               .form = Form::kValue,
               .value_name = "N",
               .kind = Kind::kWholeNumber,
               .help = "seed the random numbers with N",
               .default_text = "the time of day, or the --replay file's seed",
               .set_value = SetSeed},
    OptionSpec{.name = "record",
               .form = Form::kValue,
               .value_name = "FILE",
               .kind = Kind::kFile,
               .help = "write the seed and every key event of the run to FILE",
               .path = RecordFile},
    OptionSpec{.name = "replay",
               .form = Form::kValue,
               .value_name = "FILE",
               .kind = Kind::kFile,
               .help = "play the key events of FILE, made by --record or by hand",
               .path = ReplayFile},
    OptionSpec{.name = "link",
               .form = Form::kValue,
               .value_name = "LINK",
               .help = "play the level file a level link holds (the whole address or what "
                       "follows its '#') with the game folder's pictures, sprites and song",
               .set_value = SetLink},
    OptionSpec{.name = "verify",
               .form = Form::kValue,
               .value_name = "FILE",
               .kind = Kind::kFile,
               .help = "play the recording FILE headlessly at full speed and print how it "
                       "ended as one JSON object",
               .path = VerifyFile},
    OptionSpec{.name = "frames",
               .form = Form::kValue,
               .value_name = "N",
               .kind = Kind::kWholeNumber,
               .help = "end the program at the start of retrace N + 1",
               .default_text = "no limit",
               .set_value = SetFrames},
    OptionSpec{.name = "shot",
               .form = Form::kValue,
               .value_name = "N:FILE.png",
               .help = "write the frame of retrace N, unscaled, as a PNG file; may be repeated",
               .set_value = AddShot},
    OptionSpec{.name = "continue",
               .help = "start with the menu on the highest level reached (kept in "
                       "$XDG_STATE_HOME/dravick2/progress)",
               .set_switch = [](Options& o, bool) { o.start_level = 0; }},
    OptionSpec{.name = "level",
               .form = Form::kValue,
               .value_name = "N",
               .kind = Kind::kWholeNumber,
               .help = "start with the menu on level N, one of the levels reached",
               .default_text = "level 1",
               .set_value = SetStartLevel},
    OptionSpec{.name = "scale",
               .form = Form::kValue,
               .home = Home::kSettingsFile,
               .kind = Kind::kChoice,
               .choices = "sharp|nearest|integer|crt",
               .default_value = "sharp",
               .help = "sharp: whole multiples, then smooth to the window; nearest: blocky to "
                       "the window; integer: whole multiples only; crt: sharp, with a picture "
                       "tube's scanlines and glow",
               .set_value = SetScale},
    OptionSpec{.name = "square-pixels",
               .form = Form::kSwitch,
               .home = Home::kSettingsFile,
               .kind = Kind::kSwitch,
               .default_value = "no",
               .help = "show 320x200 with square pixels instead of at 4:3",
               .set_switch = [](Options& o, bool on) { o.presentation.square_pixels = on; }},
    OptionSpec{.name = "vsync",
               .form = Form::kSwitch,
               .home = Home::kSettingsFile,
               .kind = Kind::kSwitch,
               .default_value = "yes",
               .help = "show each frame at the display's refresh",
               .set_switch = [](Options& o, bool on) { o.presentation.vsync = on; }},
    OptionSpec{.name = "fullscreen",
               .form = Form::kSwitch,
               .home = Home::kSettingsFile,
               .kind = Kind::kSwitch,
               .help = "start in full screen (Alt+Enter switches at any time)",
               .default_text = "as the window was last closed",
               .set_switch =
                   [](Options& o, bool on) {
                     o.presentation.fullscreen = on;
                     // Set for `no` as well: it tells an explicit choice from silence, for which
                     // the default is the state the window was last closed in.
                     o.fullscreen_given = true;
                   }},
    OptionSpec{.name = "screenshots",
               .form = Form::kValue,
               .value_name = "DIR",
               .home = Home::kSettingsFile,
               .kind = Kind::kFolder,
               .help = "the folder F12's screenshots go to",
               .default_text = "the pictures folder's \"Dravick 2\"",
               .path = ScreenshotsFolder},
    OptionSpec{.name = "auto-pause",
               .form = Form::kSwitch,
               .home = Home::kSettingsFile,
               .kind = Kind::kSwitch,
               .default_value = "yes",
               .help = "pause when the window loses the focus or is minimised, and go on when "
                       "it is back (the Pause key pauses at any time)",
               .set_switch = [](Options& o, bool on) { o.controls.auto_pause = on; }},
    OptionSpec{.name = "speed",
               .form = Form::kValue,
               .value_name = "PERCENT",
               .home = Home::kSettingsFile,
               .kind = Kind::kChoice,
               .choices = "50|60|70|80|90|100",
               .default_value = "100",
               .help = "run the game slower, at 50 to 100 percent of its speed in steps of 10; "
                       "the game and its music slow alike, and a recording replays the same at "
                       "any speed",
               .set_value = SetSpeed},
    OptionSpec{.name = "colours",
               .form = Form::kValue,
               .home = Home::kSettingsFile,
               .kind = Kind::kChoice,
               .choices = "normal|deuteranopia|protanopia|tritanopia|high-contrast|grey",
               .default_value = "normal",
               .help = "the colours the window shows the game in: for red-green (deuteranopia, "
                       "protanopia) or blue-yellow (tritanopia) colour blindness, with more "
                       "contrast, or in greys; --shot and recordings keep the game's own",
               .set_value = SetColours},
    OptionSpec{.name = "speak",
               .form = Form::kSwitch,
               .home = Home::kSettingsFile,
               .kind = Kind::kSwitch,
               .default_value = "no",
               .help = "speak the game's text (the menu, the levels' numbers and passwords, the "
                       "story, the endings) through speech-dispatcher, each screen's once",
               .set_switch = [](Options& o, bool on) { o.access.speak = on; }},
    OptionSpec{.name = "timer",
               .form = Form::kSwitch,
               .home = Home::kSettingsFile,
               .kind = Kind::kSwitch,
               .default_value = "no",
               .help = "show the run's time from the first level's start, in retraces and as "
                       "M:SS.cc, and each level's split over the window's picture",
               .set_switch = [](Options& o, bool on) { o.access.timer = on; }},
    OptionSpec{.name = "splits",
               .form = Form::kValue,
               .value_name = "FILE",
               .kind = Kind::kFile,
               .help = "write each level's split and the run's time to FILE as JSON at the end "
                       "(headless runs too)",
               .path = SplitsFile},
    OptionSpec{.name = "midi",
               .form = Form::kValue,
               .home = Home::kSettingsFile,
               .kind = Kind::kText,
               .choices = host::midi::kMidiOutputForms,
               .default_value = host::midi::kMidiOutputDefault,
               .help = host::midi::kMidiOutputHelp,
               .set_value = SetMidi},
    OptionSpec{.name = "mpu-base",
               .form = Form::kValue,
               .value_name = "HEX",
               .help = "the MIDI interface's base port; the game looks at 300, 310, 320 and "
                       "330 only",
               .default_text = "330",
               .set_value = SetMpuBase},
    OptionSpec{.name = "soundfont",
               .form = Form::kValue,
               .value_name = "FILE",
               .home = Home::kSettingsFile,
               .kind = Kind::kFile,
               .help = "the soundfont of the synthesiser",
               .default_of = DefaultSoundfont,
               .path = SoundfontFile},
    OptionSpec{.name = "gain",
               .form = Form::kValue,
               .value_name = "G",
               .home = Home::kSettingsFile,
               .kind = Kind::kNumber,
               .high = host::midi::SynthSettings::kMaxGain,
               .default_value = "0.5",
               .help = "the synthesiser's loudness, 0 to 10",
               .set_number = [](Options& o, double v) { o.sound.synth.gain = v; }},
    OptionSpec{.name = "reverb",
               .form = Form::kValue,
               .value_name = "R",
               .home = Home::kSettingsFile,
               .kind = Kind::kNumber,
               .high = 1,
               .default_value = "0.6",
               .help = "the reverb's level, 0 to 1; 0 turns it off",
               .set_number = [](Options& o, double v) { o.sound.synth.reverb = v; }},
    OptionSpec{.name = "chorus",
               .form = Form::kValue,
               .value_name = "C",
               .home = Home::kSettingsFile,
               .kind = Kind::kNumber,
               .high = 1,
               .default_value = "0.2",
               .help = "the chorus's level, 0 to 1; 0 turns it off",
               .set_number = [](Options& o, double v) { o.sound.synth.chorus = v; }},
    OptionSpec{.name = "midi-capture",
               .form = Form::kValue,
               .value_name = "FILE",
               .kind = Kind::kFile,
               .help = "also write every MIDI message the game sends to FILE, a Standard MIDI "
                       "File (headless runs too)",
               .path = CaptureFile},
    OptionSpec{.name = "midi-log",
               .form = Form::kValue,
               .value_name = "FILE",
               .kind = Kind::kFile,
               .help = "write every byte the game sends to the MIDI interface to FILE, one a "
                       "line: RETRACE HEX",
               .path = LogFile},
    // The controls, read by app/control_settings.hpp: patterns whose capitals are the free
    // part (`key-PCKEY` stands for key-up, key-pause, ...).
    OptionSpec{.name = "key-PCKEY",
               .form = Form::kSettings,
               .home = Home::kSettingsFile,
               .kind = Kind::kBindings},
    OptionSpec{.name = "pad-BUTTON",
               .form = Form::kSettings,
               .home = Home::kSettingsFile,
               .kind = Kind::kBindings},
    OptionSpec{.name = "action-NAME",
               .form = Form::kSettings,
               .home = Home::kSettingsFile,
               .kind = Kind::kBindings},
};

// The row of the option `name` (the command line's, or the settings file's with
// `in_settings`); null when there is none.
const OptionSpec* FindOption(std::string_view name, bool in_settings = false) {
  // `seed` is not found for the settings file, as its home is the command line, and `--key-PCKEY`
  // is not found for the command line. With in_settings the pattern rows can be found, which is
  // why ApplySettings tests the form afterwards.
  const auto it = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionSpec& spec) {
    return spec.name == name &&
           (in_settings ? spec.home == Home::kSettingsFile : spec.form != Form::kSettings);
  });
  return it == kOptions.end() ? nullptr : &*it;
}

// Takes the value of a kValue option; returns an error text, or an empty one.
std::string SetValue(const OptionSpec& spec, Options& options, std::string_view value) {
  // A kValue row has one of set_number, path and set_value. The last is called when the other two
  // are null, so a row without them must have it.
  if (spec.set_number) {
    const auto n = ParseNumber<double>(value);
    // Written as a negated range so that a NaN, which fails both comparisons, would be refused
    // too. Both ends belong to the range: reverb takes 0 and 1. A row that leaves `low` out starts
    // at 0.
    if (!n || !(*n >= spec.low && *n <= spec.high)) {
      return "--" + std::string(spec.name) + " needs a number from " + Shown(spec.low) + " to " +
             Shown(spec.high) + ", not '" + std::string(value) + "'";
    }
    spec.set_number(options, *n);
    return {};
  }
  if (!spec.path)
    return spec.set_value(options, value);
  // An empty value, as in `--record=`, is refused, so a path field that is set here holds a name.
  if (value.empty()) {
    return "--" + std::string(spec.name) +
           (spec.kind == Kind::kFolder ? " needs a folder" : " needs a file name");
  }
  spec.path(options) = machine::PathFromUtf8(value);
  return {};
}

// The text --help shows for the option's value and for its default.
std::string_view ValueNameOf(const OptionSpec& spec) {
  // A value name goes before the choices: speed shows PERCENT, while scale, which has none, shows
  // sharp|nearest|integer|crt. ParseCommandLine uses the same text when a value is missing.
  return spec.value_name.empty() ? spec.choices : spec.value_name;
}
std::string DefaultTextOf(const OptionSpec& spec) {
  if (spec.default_of)
    return spec.default_of();
  // A wording of the row's own goes before the plain value. With both empty this returns an empty
  // text, and HelpText then leaves the default out, as for --record.
  if (!spec.default_text.empty() || spec.default_value.empty())
    return std::string(spec.default_text);
  // The settings file says yes or no, but --help speaks of on and off: vsync's `yes` reads `on`.
  if (spec.kind == Kind::kSwitch)
    return spec.default_value == "yes" ? "on" : "off";
  return std::string(spec.default_value);
}

// Puts one space between arguments, so an unquoted `my song.mid` becomes one name again although
// the shell split it. When `first` is past the last argument, as after a closing `--`, the result
// is empty.
std::string JoinFrom(std::span<const std::string> args, std::size_t first) {
  std::string joined;
  for (std::size_t i = first; i < args.size(); ++i) {
    if (i > first)
      joined += ' ';
    joined += args[i];
  }
  return joined;
}

// Accepts these spellings exactly, in lower case. Callers have to test the optional before its
// value, since an empty result is an error and false is a valid answer.
std::optional<bool> ParseYesNo(std::string_view text) {
  for (std::string_view yes : {"yes", "on", "true", "1"}) {
    if (text == yes)
      return true;
  }
  for (std::string_view no : {"no", "off", "false", "0"}) {
    if (text == no)
      return false;
  }
  return std::nullopt;
}

// `text` broken into lines of at most `width` characters at spaces, each indented.
std::string Wrapped(std::string_view text, std::string_view indent, std::size_t width) {
  // `line` is the line being filled, without its indent. It moves to `lines` when the next word
  // does not fit or the text ends.
  std::string lines, line;
  while (!text.empty()) {
    const std::string_view word = text.substr(0, text.find(' '));
    // The last word has no space after it, and min keeps the step from passing the end.
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    // Counts the indent, the line so far, a space and the word. With indent 6 and width 79, a line
    // of 68 characters takes a word of 4 (6 + 68 + 1 + 4 = 79) but not one of 5. An empty line
    // takes a word of whatever length, so an overlong one passes the width on a line of its own.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
      lines += std::string(indent) + line + '\n';
      line.clear();
    }
    if (!line.empty())
      line += ' ';
    line += word;
  }
  if (!line.empty())
    lines += std::string(indent) + line + '\n';
  return lines;
}

// The names of the host's actions, as action-NAME takes them.
std::string ActionNames() {
  std::string names;
  for (const host::HostAction action : host::AllHostActions())
    names += (names.empty() ? "" : ", ") + std::string(host::HostActionName(action));
  return names;
}

// The settings file's own names, the controls aside.
std::string SettingsFileNames() {
  std::string names;
  for (const OptionSpec& spec : kOptions) {
    if (spec.home != Home::kSettingsFile || spec.form == Form::kSettings)
      continue;
    names += (names.empty() ? "" : ", ") + std::string(spec.name);
  }
  // The full stop is joined to the last name, so Wrapped cannot put it on a line by itself.
  return names + ".";
}

}  // namespace

// Options that are not named keep the values of `base`, so passing in what ApplySettings returned
// makes the command line win over the settings file. An option given twice keeps its later value,
// --shot aside. On an error the options read so far come back with it, so callers have to look at
// `error` first.
ParsedOptions ParseCommandLine(std::span<const std::string> args, Options base) {
  ParsedOptions parsed{std::move(base), {}};
  Options& options = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      options.command_line_tail = JoinFrom(args, i + 1);
      break;
    }
    // A single dash does not make an option: `-h` would start the song's name. This argument
    // belongs to the tail itself, hence i and not i + 1.
    if (!arg.starts_with("--")) {
      options.command_line_tail = JoinFrom(args, i);
      break;
    }
    std::string_view name = arg.substr(2);
    std::optional<std::string_view> inline_value;
    // Splits at the first `=`, so the value may hold more of them: `--record=a=b` gives the name
    // `record` and the value `a=b`. An inline value may be empty, which is not the same as none
    // being given.
    if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
      inline_value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionSpec* spec = FindOption(name);
    bool on = true;
    // The full name is looked up first, and `no-` is cut off when that fails. `--no-vsync` finds
    // vsync with on = false; `--no-help` finds an action, which cannot be turned off, and ends as
    // an unknown option.
    if (!spec && name.starts_with("no-")) {
      spec = FindOption(name.substr(3));
      if (spec && spec->form != Form::kSwitch)
        spec = nullptr;
      on = false;
    }
    if (!spec) {
      parsed.error = "unknown option '" + std::string(arg) + "'";
      return parsed;
    }
    if (spec->form != Form::kValue) {
      // A switch is turned off by its --no- form; `--vsync=no` is an error here, although `vsync =
      // no` is right in the settings file.
      if (inline_value) {
        parsed.error = "option '--" + std::string(name) + "' takes no value";
        return parsed;
      }
      spec->set_switch(options, on);
      continue;
    }
    std::string_view value;
    if (inline_value) {
      value = *inline_value;
    } else if (i + 1 < args.size()) {
      // Takes the next argument as it stands, even one that begins with dashes: `--record
      // --headless` records to a file called --headless. Moving i on keeps the loop from reading
      // it again as an option.
      value = args[++i];
    } else {
      parsed.error = "option '--" + std::string(name) + "' needs a value (" +
                     std::string(ValueNameOf(*spec)) + ")";
      return parsed;
    }
    parsed.error = SetValue(*spec, options, value);
    if (!parsed.error.empty())
      return parsed;
  }
  return parsed;
}

// A bad line costs that one setting and adds a warning, while `base` keeps the value it had.
// Warnings are appended, so what the caller's list held before stays.
Options ApplySettings(std::string_view text, Options base, std::vector<std::string>& warnings) {
  // Holds a reference to base.controls and changes it line by line, so `base` must not be moved
  // from until Settle() below has run.
  ControlSettings controls(base.controls);
  std::vector<std::pair<int, std::string>> said;  // by line, for the order of the file
  for (const host::KeyValueLine& line : host::KeyValueLines(text)) {
    const int line_number = line.number;
    if (line.malformed) {
      said.emplace_back(line_number, "expected 'key = value'");
      continue;
    }
    const std::string_view key = line.key;
    const std::string_view value = line.value;
    // Asked first, because control keys have a free part that the table's names cannot match. An
    // empty list still means that this was a control line, so it must not go on to FindOption.
    if (const auto notes = controls.Take(key, value, line_number)) {
      for (const std::string& note : *notes) said.emplace_back(line_number, note);
      continue;
    }
    const OptionSpec* spec = FindOption(key, true);
    // The pattern rows describe the control lines in the settings table and have no setter, so
    // there would be nothing to call for one found here.
    if (!spec || spec->form == Form::kSettings) {
      said.emplace_back(line_number, "unknown setting '" + std::string(key) + "'");
      continue;
    }
    if (spec->form == Form::kSwitch) {
      const auto on = ParseYesNo(value);
      if (!on) {
        said.emplace_back(line_number, std::string(key) + " takes yes or no");
        continue;
      }
      spec->set_switch(base, *on);
      continue;
    }
    // What is left is a kValue row, since the kAction rows have their home on the command line and
    // are not found here. Checks and error texts are the same as for the command line.
    if (const std::string error = SetValue(*spec, base, value); !error.empty()) {
      said.emplace_back(line_number, error);
    }
  }
  // Runs after the loop, since an action- line further down can still win over a key- or pad- line
  // above it.
  for (auto& note : controls.Settle()) said.push_back(std::move(note));
  std::stable_sort(said.begin(), said.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [line, note] : said)
    warnings.push_back("line " + std::to_string(line) + ": " + note);
  return base;
}

std::vector<host::SettingSpec> SettingsTable() {
  std::vector<host::SettingSpec> rows;
  for (const OptionSpec& spec : kOptions) {
    // Takes the control patterns along, unlike SettingsFileNames, so the table also covers the
    // lines that ControlSettings reads.
    if (spec.home == Home::kSettingsFile) {
      rows.push_back(
          {spec.name, spec.kind, spec.home, spec.choices, spec.low, spec.high, spec.default_value});
    }
  }
  const auto state = host::StateSettings();
  rows.insert(rows.end(), state.begin(), state.end());
  return rows;
}

std::string SettingsTableJson() {
  return host::SettingsJson(SettingsTable());
}

std::vector<std::string> CommandLineOptionNames() {
  std::vector<std::string> names;
  for (const OptionSpec& spec : kOptions) {
    if (spec.form == Form::kSettings)
      continue;
    names.push_back("--" + std::string(spec.name));
    // A switch is listed twice, as ParseCommandLine takes both `--vsync` and `--no-vsync`; actions
    // and value options have the one form.
    if (spec.form == Form::kSwitch)
      names.push_back("--no-" + std::string(spec.name));
  }
  return names;
}

// The list of options is made from kOptions, so a new row appears by itself. The default controls
// and the window's keys are written out as plain text here and need an edit by hand when they
// change.
std::string HelpText(const std::filesystem::path& installed_data) {
  std::ostringstream out;
  out << "Usage: dravick2 [OPTION]... [SONG]\n"
         "Dravick 2, the arcade maze game. SONG, a MIDI file, replaces the game's own\n"
         "song: everything from the first argument that does not start with \"--\"\n"
         "(or from the one after \"--\") is SONG.\n\nOptions:\n";
  for (const OptionSpec& spec : kOptions) {
    if (spec.form == Form::kSettings)
      continue;  // the controls, below
    std::string left = "  --";
    // The left side becomes `--[no-]vsync` for a switch, `--data DIR` for an option with a value
    // and `--help` for an action.
    if (spec.form == Form::kSwitch)
      left += "[no-]";
    left += spec.name;
    if (spec.form == Form::kValue)
      left += " " + std::string(ValueNameOf(spec));
    std::string text(spec.help);
    const std::string default_text = DefaultTextOf(spec);
    if (!default_text.empty())
      text += " (default: " + default_text + ")";
    out << left << '\n' << Wrapped(text, "      ", 79);
  }
  // The indent of 37 below puts the wrapped action names under the column where the control lines'
  // explanations start: two spaces, the 33 characters of `key-PCKEY = HOSTKEY[, HOSTKEY...]` and
  // two more spaces.
  out << "\nThe installed game folder is " << installed_data.string()
      << ".\nThe window's and the sound's options may also stand in\n"
         "$XDG_CONFIG_HOME/dravick2/dravick2.conf as 'key = value' lines (scale = nearest,\n"
         "vsync = no, ...); the command line wins. These are\n"
      << Wrapped(SettingsFileNames(), "  ", 79)
      << "So may the controls:\n"
         "  key-PCKEY = HOSTKEY[, HOSTKEY...]  host keys that stand for a PC key\n"
         "                                     (key-up = W; key-pause = P)\n"
         "  pad-BUTTON = PCKEY                 a game controller's button (pad-x = 2);\n"
         "                                     A is 1, B Escape, Start the pause, the\n"
         "                                     d-pad and left stick the arrows, the\n"
         "                                     other buttons Return\n"
         "  action-NAME = KEY[, KEY...]        the keys of the window's own actions\n"
         "                                     below (action-screenshot = F11, pad-back;\n"
      << Wrapped("NAME: " + ActionNames() + ")", std::string(37, ' '), 79)
      << "PCKEY and HOSTKEY are key names as in --record files; PCKEY may be pause or\n"
         "none. An action's KEY may carry Ctrl+, Alt+ and Shift+.\n\n"
         "In the window, unless the settings move them: Pause pauses and goes on,\n"
         "Alt+Enter switches full screen, F12 writes a screenshot, Ctrl+M mutes,\n"
         "Ctrl+minus and Ctrl+plus step the volume (kept in\n"
         "$XDG_STATE_HOME/dravick2/volume), F9 and F10 make the game a step slower or\n"
         "faster; none of these reaches the game.\n";
  return out.str();
}

}  // namespace app

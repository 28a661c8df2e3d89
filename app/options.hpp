// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/colour_presets.hpp"
#include "host/common/controls.hpp"
#include "host/common/game_speed.hpp"
#include "host/common/presentation.hpp"
#include "host/common/settings_table.hpp"
#include "host/common/shot_host.hpp"
#include "host/midi/midi_output.hpp"
#include "host/midi/synth_settings.hpp"

namespace app {

// Where the game's MIDI goes and how it sounds.
struct SoundOptions {
  host::midi::MidiOutput output;   // --midi
  std::uint16_t mpu_base = 0x330;  // --mpu-base
  // --soundfont, --gain, --reverb, --chorus; the file is relative to the working directory.
  host::midi::SynthSettings synth;
  std::optional<std::filesystem::path> capture;  // --midi-capture
  std::optional<std::filesystem::path> log;      // --midi-log
};

// What makes the game easier to see, hear or follow; all of it stays in the hosts.
struct AccessOptions {
  int speed = host::kFullSpeed;                              // --speed: percent of the VGA's pace
  host::ColourPreset colours = host::ColourPreset::kNormal;  // --colours
  bool speak = false;  // --speak: the game's text through speech-dispatcher
  bool timer = false;  // --timer: the run's time and splits over the window's picture
  std::optional<std::filesystem::path> splits;  // --splits: the splits as JSON at the end
};

// Everything the command line and the settings file can ask for.
struct Options {
  bool help = false, version = false;
  std::optional<std::filesystem::path> data;
  bool headless = false;
  std::optional<std::uint32_t> seed;
  std::optional<std::filesystem::path> record, replay;
  std::optional<std::string> link;              // --link: play the level file a link holds
  std::optional<std::filesystem::path> verify;  // --verify: play a recording, print a report
  std::optional<std::uint64_t> frames;
  std::vector<host::ShotRequest> shots;
  host::Presentation presentation;
  bool fullscreen_given = false;  // --[no-]fullscreen said, so the kept window's does not count
  std::optional<std::filesystem::path> screenshots;  // --screenshots: F12's folder
  // --level N: the menu starts on level N; 0 for --continue, the highest level reached.
  std::optional<int> start_level;
  host::Controls controls;  // auto-pause, and key-* and pad-* of the settings file
  SoundOptions sound;
  AccessOptions access;
  // The game's own command-line tail: the song file, as the player typed it.
  std::string command_line_tail;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the line was understood
};

// The arguments after the program's name, on top of `base` (the settings file's choices).
// `dravick2 [OPTION]... [SONG]`: options start with "--"; the first argument that does
// not, and every one after it, joined by single spaces, are the game's tail. "--" alone
// ends the options.
ParsedOptions ParseCommandLine(std::span<const std::string> args, Options base = {});

// The settings file: `key = value` lines, key an option's name without "--" (the window
// and sound options only); "#" starts a comment. A line that is not understood is skipped
// with a warning.
Options ApplySettings(std::string_view text, Options base, std::vector<std::string>& warnings);

// Every named setting kept in a file, each with what it may hold and its default: the
// settings file's keys (the options' table) and the state files' (host/common).
std::vector<host::SettingSpec> SettingsTable();
// The same as a JSON array, for the page (host::SettingsJson).
std::string SettingsTableJson();

// Every option as the command line takes it ("--seed"), each switch's "--no-" form too.
std::vector<std::string> CommandLineOptionNames();

// The text of --help: every option with its default.
std::string HelpText(const std::filesystem::path& installed_data);

}  // namespace app

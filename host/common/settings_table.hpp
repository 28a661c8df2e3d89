// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

// What a named setting may hold and where it is kept: the settings file, a state file of
// $XDG_STATE_HOME/dravick2, or nowhere (an option of the command line alone). The
// program's table of its options and the settings file's keys is app/options.cpp's; the
// state files' rows, which the hosts read and write themselves, are StateSettings() here
// (read through state_file.hpp). The page keeps the same names in localStorage.
enum class SettingHome : std::uint8_t {
  kSettingsFile,  // $XDG_CONFIG_HOME/dravick2/dravick2.conf, the player's own
  kVolumeFile,    // state: `volume`
  kProgressFile,  // state: `progress`
  kWindowFile,    // state: `window`
  kCommandLine,   // not kept: an option of the command line alone
};
std::string_view FileNameOf(SettingHome home);  // "dravick2.conf", "volume", ..., ""

enum class SettingKind : std::uint8_t {
  kSwitch,       // yes or no
  kChoice,       // one of `choices`
  kWholeNumber,  // from `low` to `high`
  kNumber,       // a decimal number from `low` to `high`
  kFolder,
  kFile,
  kText,      // as the setting's own reading takes it (midi = alsa:NAME)
  kBindings,  // keys or buttons: key-PCKEY, pad-BUTTON, action-NAME
};
std::string_view KindName(SettingKind kind);  // "switch", "choice", ...

struct SettingSpec {
  // The key in its file; for the controls a pattern whose capitals are the free part
  // (`key-PCKEY` stands for key-up, key-pause, ...).
  std::string_view name;
  SettingKind kind = SettingKind::kText;
  SettingHome home = SettingHome::kSettingsFile;
  std::string_view choices = {};  // kChoice: "sharp|nearest|integer|crt"
  double low = 0, high = 0;       // kWholeNumber, kNumber
  // As the file would hold it; empty where the default is not a value (the window's
  // full screen as it was last closed, the pictures folder).
  std::string_view default_value = {};
};

// The rows of the state files.
std::span<const SettingSpec> StateSettings();
// The row of `name` in `home`, a state file. Null when there is none.
const SettingSpec* FindStateSetting(std::string_view name, SettingHome home);

// `rows` as a JSON array of {"name", "kind", "file", "choices", "low", "high",
// "default"}, for the page.
std::string SettingsJson(std::span<const SettingSpec> rows);

}  // namespace host

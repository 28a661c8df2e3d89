// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Every named setting the program keeps, in the settings file or in a state file of
// $XDG_STATE_HOME/dravick2, with what it may hold. The settings file's lines are read by
// app::ApplySettings, the state files' through state_file.hpp; the page keeps the same
// names in localStorage (SettingsTableJson).
enum class SettingHome : std::uint8_t {
  kSettingsFile,  // $XDG_CONFIG_HOME/dravick2/dravick2.conf, the player's own
  kVolumeFile,    // state: `volume`
  kProgressFile,  // state: `progress`
  kWindowFile,    // state: `window`
};
std::string_view FileNameOf(SettingHome home);  // "dravick2.conf", "volume", ...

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

std::span<const SettingSpec> SettingsTable();
// The row of `name` in `home`: `key-up` finds `key-PCKEY`. Null when there is none.
const SettingSpec* FindSetting(std::string_view name, SettingHome home);

// The table as a JSON array of {"name", "kind", "file", "choices", "low", "high",
// "default"}, for the page.
std::string SettingsTableJson();

}  // namespace host

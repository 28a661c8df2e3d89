// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/settings_table.hpp"

#include <array>
#include <sstream>

#include "host/common/replay_file.hpp"
#include "machine/json_text.hpp"

namespace host {

namespace {

using Kind = SettingKind;
using Home = SettingHome;

constexpr double kFar = 1'000'000;  // beyond any desktop

constexpr std::array kSettings = {
    // The window's and the sound's options, as the command line names them.
    SettingSpec{"scale", Kind::kChoice, Home::kSettingsFile, "sharp|nearest|integer|crt", 0, 0,
                "sharp"},
    SettingSpec{"square-pixels", Kind::kSwitch, Home::kSettingsFile, {}, 0, 0, "no"},
    SettingSpec{"vsync", Kind::kSwitch, Home::kSettingsFile, {}, 0, 0, "yes"},
    SettingSpec{"fullscreen", Kind::kSwitch, Home::kSettingsFile},
    SettingSpec{"screenshots", Kind::kFolder, Home::kSettingsFile},
    SettingSpec{"auto-pause", Kind::kSwitch, Home::kSettingsFile, {}, 0, 0, "yes"},
    SettingSpec{"speed", Kind::kChoice, Home::kSettingsFile, "50|60|70|80|90|100", 0, 0, "100"},
    SettingSpec{"colours", Kind::kChoice, Home::kSettingsFile,
                "normal|deuteranopia|protanopia|tritanopia|high-contrast|grey", 0, 0, "normal"},
    SettingSpec{"speak", Kind::kSwitch, Home::kSettingsFile, {}, 0, 0, "no"},
    SettingSpec{"timer", Kind::kSwitch, Home::kSettingsFile, {}, 0, 0, "no"},
    SettingSpec{"midi", Kind::kText, Home::kSettingsFile, "fluidsynth|alsa[:NAME]|none", 0, 0,
                "fluidsynth"},
    SettingSpec{"soundfont", Kind::kFile, Home::kSettingsFile},
    SettingSpec{"gain", Kind::kNumber, Home::kSettingsFile, {}, 0, 10, "0.5"},
    SettingSpec{"reverb", Kind::kNumber, Home::kSettingsFile, {}, 0, 1, "0.6"},
    SettingSpec{"chorus", Kind::kNumber, Home::kSettingsFile, {}, 0, 1, "0.2"},
    // The controls (app/control_settings.hpp).
    SettingSpec{"key-PCKEY", Kind::kBindings, Home::kSettingsFile},
    SettingSpec{"pad-BUTTON", Kind::kBindings, Home::kSettingsFile},
    SettingSpec{"action-NAME", Kind::kBindings, Home::kSettingsFile},
    // What the game remembers.
    SettingSpec{"volume", Kind::kWholeNumber, Home::kVolumeFile, {}, 0, 100, "100"},
    SettingSpec{"level", Kind::kWholeNumber, Home::kProgressFile, {}, 1, kMaxMenuLevel, "1"},
    SettingSpec{"x", Kind::kWholeNumber, Home::kWindowFile, {}, -kFar, kFar},
    SettingSpec{"y", Kind::kWholeNumber, Home::kWindowFile, {}, -kFar, kFar},
    SettingSpec{"width", Kind::kWholeNumber, Home::kWindowFile, {}, 1, kFar},
    SettingSpec{"height", Kind::kWholeNumber, Home::kWindowFile, {}, 1, kFar},
    SettingSpec{"fullscreen", Kind::kSwitch, Home::kWindowFile, {}, 0, 0, "no"},
};

// A pattern's fixed part: "key-" of "key-PCKEY"; the whole name when it has no free part.
std::string_view FixedPart(std::string_view name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash + 1 >= name.size())
    return name;
  for (std::size_t i = dash + 1; i < name.size(); ++i) {
    if (name[i] < 'A' || name[i] > 'Z')
      return name;
  }
  return name.substr(0, dash + 1);
}

}  // namespace

std::string_view FileNameOf(SettingHome home) {
  switch (home) {
    case Home::kSettingsFile:
      return "dravick2.conf";
    case Home::kVolumeFile:
      return "volume";
    case Home::kProgressFile:
      return "progress";
    case Home::kWindowFile:
      return "window";
  }
  return {};
}

std::string_view KindName(SettingKind kind) {
  constexpr std::array<std::string_view, 8> kNames = {
      "switch", "choice", "whole-number", "number", "folder", "file", "text", "bindings"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::span<const SettingSpec> SettingsTable() {
  return kSettings;
}

const SettingSpec* FindSetting(std::string_view name, SettingHome home) {
  for (const SettingSpec& spec : kSettings) {
    if (spec.home != home)
      continue;
    const std::string_view fixed = FixedPart(spec.name);
    const bool pattern = fixed.size() != spec.name.size();
    if (pattern ? name.size() > fixed.size() && name.starts_with(fixed) : name == spec.name)
      return &spec;
  }
  return nullptr;
}

std::string SettingsTableJson() {
  std::ostringstream out;
  out << '[';
  bool first = true;
  for (const SettingSpec& spec : kSettings) {
    out << (first ? "" : ",") << "\n {\"name\": ";
    first = false;
    out << machine::JsonString(spec.name);
    out << ", \"kind\": ";
    out << machine::JsonString(KindName(spec.kind));
    out << ", \"file\": ";
    out << machine::JsonString(FileNameOf(spec.home));
    if (!spec.choices.empty()) {
      out << ", \"choices\": ";
      out << machine::JsonString(spec.choices);
    }
    if (spec.kind == Kind::kWholeNumber || spec.kind == Kind::kNumber)
      out << ", \"low\": " << spec.low << ", \"high\": " << spec.high;
    if (!spec.default_value.empty()) {
      out << ", \"default\": ";
      out << machine::JsonString(spec.default_value);
    }
    out << '}';
  }
  out << "\n]\n";
  return out.str();
}

}  // namespace host

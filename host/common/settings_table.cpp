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

// Each row gives a name, its kind, the file it lives in, its choices, its range and its default.
// The level's upper bound is the one the replay parser accepts. A window's x and y may be
// negative, its width and height not. The 0, 0 of the switch is no range: SettingsJson writes
// bounds for the number kinds only.
constexpr std::array kStateSettings = {
    SettingSpec{"volume", Kind::kWholeNumber, Home::kVolumeFile, {}, 0, 100, "100"},
    SettingSpec{"level", Kind::kWholeNumber, Home::kProgressFile, {}, 1, kMaxMenuLevel, "1"},
    SettingSpec{"x", Kind::kWholeNumber, Home::kWindowFile, {}, -kFar, kFar},
    SettingSpec{"y", Kind::kWholeNumber, Home::kWindowFile, {}, -kFar, kFar},
    SettingSpec{"width", Kind::kWholeNumber, Home::kWindowFile, {}, 1, kFar},
    SettingSpec{"height", Kind::kWholeNumber, Home::kWindowFile, {}, 1, kFar},
    SettingSpec{"fullscreen", Kind::kSwitch, Home::kWindowFile, {}, 0, 0, "no"},
};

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
    case Home::kCommandLine:
      // A command-line setting has no file, so its name is empty.
      return {};
  }
  return {};
}

std::string_view KindName(SettingKind kind) {
  // Indexed by the enum's value, so the names must stand in SettingKind's order, and a new kind
  // needs its name at the same position.
  constexpr std::array<std::string_view, 8> kNames = {
      "switch", "choice", "whole-number", "number", "folder", "file", "text", "bindings"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::span<const SettingSpec> StateSettings() {
  return kStateSettings;
}

// Both the home and the name must match: "level" is found for the progress file but not for the
// window file. The pointer leads into the constant table, so the caller never frees it; null means
// no such setting.
const SettingSpec* FindStateSetting(std::string_view name, SettingHome home) {
  for (const SettingSpec& spec : kStateSettings) {
    if (spec.home == home && spec.name == name)
      return &spec;
  }
  return nullptr;
}

// Writes one object a row, with a comma before each row but the first. Choices and default appear
// only when they are not empty.
std::string SettingsJson(std::span<const SettingSpec> rows) {
  std::ostringstream out;
  out << '[';
  bool first = true;
  for (const SettingSpec& spec : rows) {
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
    // The bounds go through the stream's default format of six significant digits, so 1000000
    // comes out as 1e+06, which is still a JSON number.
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

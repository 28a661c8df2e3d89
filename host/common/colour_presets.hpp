// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "machine/default_palette.hpp"

namespace host {

// The colours the window and the page show the VGA's palette in. Each preset moves the
// differences a colour vision deficiency loses onto those it keeps, or trades colour for
// contrast; the game's own palette, and every frame a test or --shot takes, stay as the
// VGA holds them.
enum class ColourPreset {
  kNormal,
  kDeuteranopia,  // green-weak: red-green differences become lightness and blue-yellow
  kProtanopia,    // red-weak: the same, with more of it on lightness
  kTritanopia,    // blue-weak: blue-yellow differences become lightness and red-green
  kHighContrast,  // lightness pulled apart, colours richer
  kGrey,          // lightness only
};
std::string_view ColourPresetName(ColourPreset preset);
std::optional<ColourPreset> ColourPresetFromName(std::string_view name);
inline constexpr std::string_view kColourPresetNames =
    "normal, deuteranopia, protanopia, tritanopia, high-contrast or grey";

// One DAC colour as `preset` shows it.
machine::Rgb6 PresetColour(ColourPreset preset, machine::Rgb6 colour);

// Every DAC colour under one preset, worked out once: applying it to a palette is then
// 256 look-ups, cheap enough for every frame of a fade.
class ColourMap {
 public:
  explicit ColourMap(ColourPreset preset);
  ColourPreset Preset() const { return preset_; }
  machine::Rgb6 Apply(machine::Rgb6 colour) const;
  void Apply(const machine::DacPalette& in, machine::DacPalette& out) const;

 private:
  ColourPreset preset_;
  std::vector<machine::Rgb6> table_;  // 64 x 64 x 64 entries, empty for kNormal
};

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/colour_presets.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/common/colour_space.hpp"

namespace host {

namespace {

struct Named {
  ColourPreset preset;
  std::string_view name;
};
// Names are matched exactly, case included. The header's kColourPresetNames lists the same
// spellings, so a change here belongs there too.
constexpr std::array<Named, 6> kNames = {{
    {ColourPreset::kNormal, "normal"},
    {ColourPreset::kDeuteranopia, "deuteranopia"},
    {ColourPreset::kProtanopia, "protanopia"},
    {ColourPreset::kTritanopia, "tritanopia"},
    {ColourPreset::kHighContrast, "high-contrast"},
    {ColourPreset::kGrey, "grey"},
}};

// How much of the lost axis goes onto each kept one, in L*a*b*. The weights were chosen
// so that the game's figures stay apart under a simulation of each deficiency
// (docs/access.md has the measurements); red-green shifts redder colours lighter and
// yellower, greener ones darker and bluer.
struct Shift {
  double onto_other_axis, onto_lightness;
};
constexpr Shift kDeutan{1.5, 1.0}, kProtan{2.0, 0.8}, kTritan{0.5, 0.3};
constexpr double kContrast = 1.5, kRicher = 1.4;

// Works in L*a*b*, where a runs from green to red and b from blue to yellow. The lost axis is
// added to the others but keeps its own value: under kDeuteranopia, L 50, a 20, b 0 becomes L 70,
// a 20, b 30. Neutral greys have a and b near 0, so these shifts barely move them. L may pass 100
// here; Rgb6Of clamps the final colour.
Lab Shifted(ColourPreset preset, Lab c) {
  switch (preset) {
    case ColourPreset::kNormal:
      return c;
    case ColourPreset::kDeuteranopia:
      return {c.l + kDeutan.onto_lightness * c.a, c.a, c.b + kDeutan.onto_other_axis * c.a};
    case ColourPreset::kProtanopia:
      return {c.l + kProtan.onto_lightness * c.a, c.a, c.b + kProtan.onto_other_axis * c.a};
    case ColourPreset::kTritanopia:
      return {c.l + kTritan.onto_lightness * c.b, c.a + kTritan.onto_other_axis * c.b, c.b};
    case ColourPreset::kHighContrast:
      // Lightness is stretched about the midpoint 50: 70 becomes 80, while 10 would become -10 and
      // is held at 0.
      return {std::clamp(50.0 + (c.l - 50.0) * kContrast, 0.0, 100.0), c.a * kRicher,
              c.b * kRicher};
    case ColourPreset::kGrey:
      return {c.l, 0.0, 0.0};
  }
  return c;
}

// Packs three 6-bit levels into one index, red highest: {1, 2, 3} gives 4096 + 128 + 3 = 4227. The
// masks keep the index below 262144, the table's size.
std::size_t IndexOf(machine::Rgb6 c) {
  return (static_cast<std::size_t>(c.r & 63) << 12) | (static_cast<std::size_t>(c.g & 63) << 6) |
         static_cast<std::size_t>(c.b & 63);
}

}  // namespace

std::string_view ColourPresetName(ColourPreset preset) {
  for (const Named& named : kNames) {
    if (named.preset == preset)
      return named.name;
  }
  // Reached only by a value that is not in kNames.
  return "normal";
}

std::optional<ColourPreset> ColourPresetFromName(std::string_view name) {
  for (const Named& named : kNames) {
    if (named.name == name)
      return named.preset;
  }
  return std::nullopt;
}

machine::Rgb6 PresetColour(ColourPreset preset, machine::Rgb6 colour) {
  if (preset == ColourPreset::kNormal)
    return colour;
  return Rgb6Of(LinearOf(Shifted(preset, LabOf(LinearOf(colour)))));
}

ColourMap::ColourMap(ColourPreset preset) : preset_(preset) {
  // The table stays empty, which Apply takes to mean that colours pass unchanged.
  if (preset_ == ColourPreset::kNormal)
    return;
  table_.resize(std::size_t{64} * 64 * 64);
  for (std::uint8_t r = 0; r < 64; ++r) {
    for (std::uint8_t g = 0; g < 64; ++g) {
      for (std::uint8_t b = 0; b < 64; ++b) {
        const machine::Rgb6 c{r, g, b};
        table_[IndexOf(c)] = PresetColour(preset_, c);
      }
    }
  }
}

machine::Rgb6 ColourMap::Apply(machine::Rgb6 colour) const {
  return table_.empty() ? colour : table_[IndexOf(colour)];
}

// Each entry is read before the same one is written, so `in` and `out` may be one palette.
void ColourMap::Apply(const machine::DacPalette& in, machine::DacPalette& out) const {
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = Apply(in[i]);
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
// The colour presets, measured as a player with each colour vision deficiency would see
// the game's figures: the usual simulation of the deficiencies (Machado, Oliveira and
// Fernandes, 2009, at full severity, on linear light) and CIEDE2000 colour differences.
#include "host/common/colour_presets.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "host/common/colour_host.hpp"
#include "host/common/colour_space.hpp"
#include "machine/default_palette.hpp"

namespace {

using host::ColourPreset;
using host::Lab;
using host::LinearRgb;
using Matrix = std::array<std::array<double, 3>, 3>;

// Simulates how the game's sprites look to a viewer with a colour vision deficiency and measures
// how far apart they stay. A sprite becomes a list of palette colours; each one goes through a
// preset, into linear light and through the deficiency's matrix, and the mean of the results
// becomes one Lab value. The CIEDE2000 distance between two such values is held against a
// threshold, so the formula has its own test against reference pairs. The other tests cover the
// preset names, the greys, black and white, and the host wrapper that recolours frames on their
// way to another host.
double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation), kL = kC = kH = 1.
double DeltaE2000(const Lab& one, const Lab& two) {
  const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
  const double c_mean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Stretches the a axis for weak colours: near grey g tends to 0.5, so a grows by half; at a mean
  // chroma of 25 it is about 0.146, and for vivid colours it fades to 0.
  const double g = 0.5 * (1.0 - std::sqrt(c_mean7 / (c_mean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * one.a, a2 = (1.0 + g) * two.a;
  const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
  auto hue = [](double b, double a) {
    // A grey has no hue. The 0 given here is harmless because the cp1 * cp2 checks below keep it
    // out of the difference and the mean.
    if (a == 0.0 && b == 0.0)
      return 0.0;
    const double h = Degrees(std::atan2(b, a));
    // atan2 gives -180 to 180; the hue formulas below expect 0 to 360.
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
  const double dl = two.l - one.l, dc = cp2 - cp1;
  double dh = 0.0;
  if (cp1 * cp2 != 0.0) {
    dh = h2 - h1;
    // Goes the short way round the circle: from hue 350 to 10, dh is -340 and becomes 20.
    if (dh > 180.0)
      dh -= 360.0;
    else if (dh < -180.0)
      dh += 360.0;
  }
  // Turns the hue angle into a length that grows with chroma, so the same angle counts for less
  // between pale colours.
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
  const double l_mean = (one.l + two.l) / 2.0, cp_mean = (cp1 + cp2) / 2.0;
  // With a grey in the pair the sum stands as the mean: the grey's hue is 0, so this is simply the
  // other colour's hue.
  double h_mean = h1 + h2;
  if (cp1 * cp2 != 0.0) {
    // The mean must lie on the shorter arc. Hues 350 and 10 sum to 360 and give 0; 350 and 4 sum
    // to 354 and give 357. A plain average would land on the opposite side, at 180 or 177.
    h_mean = std::abs(h1 - h2) <= 180.0 ? (h1 + h2) / 2.0
             : h1 + h2 < 360.0          ? (h1 + h2 + 360.0) / 2.0
                                        : (h1 + h2 - 360.0) / 2.0;
  }
  const double t =
      1.0 - 0.17 * std::cos(Radians(h_mean - 30.0)) + 0.24 * std::cos(Radians(2.0 * h_mean)) +
      0.32 * std::cos(Radians(3.0 * h_mean + 6.0)) - 0.20 * std::cos(Radians(4.0 * h_mean - 63.0));
  const double d_theta = 30.0 * std::exp(-std::pow((h_mean - 275.0) / 25.0, 2.0));
  const double cp_mean7 = std::pow(cp_mean, 7.0);
  const double rc = 2.0 * std::sqrt(cp_mean7 / (cp_mean7 + std::pow(25.0, 7.0)));
  const double sl =
      1.0 + 0.015 * std::pow(l_mean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(l_mean - 50.0, 2.0));
  const double sc = 1.0 + 0.045 * cp_mean, sh = 1.0 + 0.015 * cp_mean * t;
  // Couples the chroma and hue terms for blues: d_theta peaks at 30 degrees at hue 275 and is
  // practically 0 far from it.
  const double rt = -std::sin(Radians(2.0 * d_theta)) * rc;
  const double x = dl / sl, y = dc / sc, z = dH / sh;
  return std::sqrt(x * x + y * y + z * z + rt * y * z);
}

TEST(ColourDifference, MatchesThePublishedCiede2000Pairs) {
  struct Pair {
    Lab one, two;
    double delta;
  };
  // The first pair lies in the blues, where the rotation term matters, and the second holds a pure
  // grey, which takes the zero-chroma branches. The tolerance matches the four decimals of the
  // expected values.
  const std::array<Pair, 4> pairs = {{
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  }};
  for (const Pair& pair : pairs) EXPECT_NEAR(DeltaE2000(pair.one, pair.two), pair.delta, 1e-4);
}

struct Deficiency {
  const char* name;
  ColourPreset preset;
  Matrix simulation;  // on linear light
};
// Each matrix row sums to 1 within rounding, so greys, black and white pass through the simulation
// unchanged. Keep that when replacing coefficients.
const std::array<Deficiency, 3> kDeficiencies = {{
    {"protanopia",
     ColourPreset::kProtanopia,
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     ColourPreset::kDeuteranopia,
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     ColourPreset::kTritanopia,
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

LinearRgb Simulated(const Matrix& m, const LinearRgb& c) {
  LinearRgb out{};
  for (std::size_t i = 0; i < 3; ++i) {
    // The coefficients can leave the range: pure red under tritanopia gives 1.2555 red and -0.0784
    // green, clamped to 1 and 0.
    out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
  }
  return out;
}

// A figure as the eye takes it in at play size: the mean light of its pixels.
using Figure = std::vector<machine::Rgb6>;

// Reads the colours of a sprite's pixels from the build tree. A missing or too short file gives an
// empty figure instead of an error, so callers must check for that.
Figure SpriteFigure(const std::string& name, bool with_black) {
  const auto file = std::filesystem::path(D2_BINARY_DIR) / "data/sprites" / (name + ".spr");
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  Figure figure;
  if (bytes.size() < 7)
    return figure;
  // The casts matter where char is signed: a byte of 200 would otherwise count as -56 and spoil
  // the product.
  const std::size_t count = static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[4])) *
                            static_cast<std::uint8_t>(bytes[5]);
  // Pixels start after the seven header bytes; the second condition stops at the end of a file
  // shorter than its header says.
  for (std::size_t i = 7; i < 7 + count && i < bytes.size(); ++i) {
    const auto index = static_cast<std::uint8_t>(bytes[i]);
    if (with_black || index != 0)
      figure.push_back(machine::DefaultPalette()[index]);
  }
  return figure;
}

// Applies preset and simulation to each pixel before averaging, since both may bend colours
// unevenly and the mean has to be one of light. An empty figure divides by 1 and comes out black.
Lab SeenAs(const Figure& figure, ColourPreset preset, const Matrix& simulation) {
  LinearRgb sum{};
  for (const machine::Rgb6 colour : figure) {
    const LinearRgb seen =
        Simulated(simulation, host::LinearOf(host::PresetColour(preset, colour)));
    for (std::size_t i = 0; i < 3; ++i) sum[i] += seen[i];
  }
  for (double& channel : sum)
    channel /= static_cast<double>(std::max<std::size_t>(figure.size(), 1));
  return host::LabOf(sum);
}

struct FigurePair {
  std::string name;
  Figure one, two;
};

// What a player must tell apart: gold from the floor, the hero from each monster, and
// each level style's monster from its walls (level n draws wall and monster n mod 4).
std::vector<FigurePair> PairsToTellApart() {
  // The two lists are matched by index below, so a monster and its wall must keep the same
  // position.
  const std::array<const char*, 4> walls = {"Brick", "Ice", "Fire", "Boulder"};
  const std::array<const char*, 4> monsters = {"Growl", "Growl2", "Growl3", "Growl4"};
  std::vector<FigurePair> pairs;
  // The floor is a single black pixel, compared with the sprite's pixels other than index 0.
  pairs.push_back({"gold / floor", SpriteFigure("Floor", false), {machine::Rgb6{}}});
  for (const char* monster : monsters)
    pairs.push_back({std::string("hero / ") + monster, SpriteFigure("DravickL", false),
                     SpriteFigure(monster, false)});
  for (std::size_t style = 0; style < walls.size(); ++style)
    pairs.push_back({std::string(monsters[style]) + " / " + walls[style],
                     SpriteFigure(monsters[style], false), SpriteFigure(walls[style], true)});
  return pairs;
}

TEST(ColourPresets, EachDeficiencysPresetKeepsTheFiguresApart) {
  // An empty figure would average to black and could still give a plausible distance, so the test
  // stops if a sprite failed to load.
  const std::vector<FigurePair> pairs = PairsToTellApart();
  for (const FigurePair& pair : pairs)
    ASSERT_FALSE(pair.one.empty() || pair.two.empty()) << "no sprite for " << pair.name;
  constexpr double kApart = 15.0;
  std::cout << "| deficiency | pair | normal | its preset |\n|---|---|---:|---:|\n";
  for (const Deficiency& deficiency : kDeficiencies) {
    int merged_by_normal = 0;
    for (const FigurePair& pair : pairs) {
      // Both measurements use the same simulated eye; only the preset differs, which makes the two
      // columns comparable.
      const double normal =
          DeltaE2000(SeenAs(pair.one, ColourPreset::kNormal, deficiency.simulation),
                     SeenAs(pair.two, ColourPreset::kNormal, deficiency.simulation));
      const double preset = DeltaE2000(SeenAs(pair.one, deficiency.preset, deficiency.simulation),
                                       SeenAs(pair.two, deficiency.preset, deficiency.simulation));
      std::cout << "| " << deficiency.name << " | " << pair.name << " | " << std::fixed
                << std::setprecision(1) << normal << " | " << preset << " |\n";
      EXPECT_GE(preset, kApart) << deficiency.name << ": " << pair.name;
      merged_by_normal += normal < kApart ? 1 : 0;
    }
    // Red-green deficiencies merge some of them in the game's own colours: the measure
    // must see that, or it measures nothing.
    if (deficiency.preset != ColourPreset::kTritanopia) {
      EXPECT_GT(merged_by_normal, 0) << deficiency.name;
    }
  }
}

TEST(ColourPresets, NamesTheMapAndTheGreysAreWhatTheyPromise) {
  for (const std::string_view name :
       {"normal", "deuteranopia", "protanopia", "tritanopia", "high-contrast", "grey"}) {
    const auto preset = host::ColourPresetFromName(name);
    ASSERT_TRUE(preset) << name;
    EXPECT_EQ(host::ColourPresetName(*preset), name);
  }
  // Names match by exact case, and an unknown one gives no preset rather than a default.
  EXPECT_FALSE(host::ColourPresetFromName("Grey"));
  EXPECT_FALSE(host::ColourPresetFromName("colour-blind"));

  const host::ColourMap grey(ColourPreset::kGrey), normal(ColourPreset::kNormal);
  for (const machine::Rgb6 colour : machine::DefaultPalette()) {
    const machine::Rgb6 shown = grey.Apply(colour);
    // Allows one step between channels for rounding to the palette's levels.
    EXPECT_TRUE(std::abs(shown.r - shown.g) <= 1 && std::abs(shown.g - shown.b) <= 1);
    EXPECT_EQ(normal.Apply(colour), colour);
    EXPECT_EQ(grey.Apply(colour), host::PresetColour(ColourPreset::kGrey, colour));
  }
  // Black and white stay black and white in every preset.
  for (const auto& [name, preset] : std::array<std::pair<const char*, ColourPreset>, 3>{
           {{"high-contrast", ColourPreset::kHighContrast},
            {"protanopia", ColourPreset::kProtanopia},
            {"tritanopia", ColourPreset::kTritanopia}}}) {
    EXPECT_EQ(host::PresetColour(preset, {0, 0, 0}), (machine::Rgb6{0, 0, 0})) << name;
    EXPECT_EQ(host::PresetColour(preset, {63, 63, 63}), (machine::Rgb6{63, 63, 63})) << name;
  }
}

// Keeps the DAC of every frame it is shown.
struct DacLog : machine::Host {
  // Holds copies, not the frames' pointers: the test below changes the palette between two frames.
  std::vector<machine::DacPalette> dacs;
  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView& frame) override { dacs.push_back(*frame.dac); }
  void TakeEvents(std::uint64_t, std::vector<machine::HostEvent>&) override {}
  void SendMidi(const machine::MidiMessage&) override {}
};

TEST(ColourHost, ShowsThePresetBehindItAndLeavesTheMachinesPaletteAlone) {
  DacLog log;
  host::ColourHost colours(log, ColourPreset::kDeuteranopia);
  machine::DacPalette dac = machine::DefaultPalette();
  const machine::DacPalette before = dac;
  machine::FrameView frame;
  frame.graphics = true;
  frame.dac = &dac;
  colours.FrameTaken(frame);
  // The frame still points at the same palette, so a wrapper that told palettes apart by address
  // would show the old colours here.
  dac[1] = {63, 0, 0};  // a fade changes an entry
  colours.FrameTaken(frame);
  ASSERT_EQ(log.dacs.size(), 2u);
  const host::ColourMap map(ColourPreset::kDeuteranopia);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(log.dacs[0][i], map.Apply(before[i]));
    EXPECT_EQ(log.dacs[1][i], map.Apply(dac[i]));
  }
  EXPECT_NE(log.dacs[0][4], before[4]);  // red shows otherwise
  EXPECT_EQ(dac[4], before[4]);          // and the VGA's palette keeps it
}

}  // namespace

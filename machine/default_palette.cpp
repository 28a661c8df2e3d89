// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/default_palette.hpp"

#include <cstddef>

namespace machine {
namespace {

// Builds the 256-entry table in index order: 16 fixed colours at 0 to 15, 16 greys at 16 to 31,
// then nine rings of 24 hues from 32 on. DefaultPalette builds it on its first call and hands out
// the same table from then on. The levels are 6-bit, 0 to 63, and need DacLevelTo8Bit before they
// suit an 8-bit screen.
DacPalette BuildDefaultPalette() {
  DacPalette p{};
  constexpr std::array<Rgb6, 16> kCga = {{{0, 0, 0},
                                          {0, 0, 42},
                                          {0, 42, 0},
                                          {0, 42, 42},
                                          {42, 0, 0},
                                          {42, 0, 42},
                                          {42, 21, 0},
                                          {42, 42, 42},
                                          {21, 21, 21},
                                          {21, 21, 63},
                                          {21, 63, 21},
                                          {21, 63, 63},
                                          {63, 21, 21},
                                          {63, 21, 63},
                                          {63, 63, 21},
                                          {63, 63, 63}}};
  for (std::size_t i = 0; i < 16; ++i) p[i] = kCga[i];

  // The steps between greys are uneven, from 3 to 7 levels, so no single step size would reproduce
  // this table.
  constexpr std::array<std::uint8_t, 16> kGreys = {0,  5,  8,  11, 14, 17, 20, 24,
                                                   28, 32, 36, 40, 45, 50, 56, 63};
  for (std::size_t i = 0; i < 16; ++i) p[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};

  // Each ring walks the hue circle blue -> magenta -> red -> yellow -> green -> cyan.
  constexpr std::array<std::array<std::uint8_t, 5>, 9> kRings = {{{0, 16, 31, 47, 63},
                                                                  {31, 39, 47, 55, 63},
                                                                  {45, 49, 54, 58, 63},
                                                                  {0, 7, 14, 21, 28},
                                                                  {14, 17, 21, 24, 28},
                                                                  {20, 22, 24, 26, 28},
                                                                  {0, 4, 8, 12, 16},
                                                                  {8, 10, 12, 14, 16},
                                                                  {11, 12, 13, 15, 16}}};
  std::size_t index = 32;
  for (const auto& ring : kRings) {
    // `lo` is the ring's floor and `hi` its peak, with a, b and c climbing between them. The
    // second ring never falls below 31, so its hues are paler than those of the first, whose floor
    // is 0.
    const std::uint8_t lo = ring[0], a = ring[1], b = ring[2], c = ring[3], hi = ring[4];
    const std::array<Rgb6, 24> hues = {
        {{lo, lo, hi}, {a, lo, hi}, {b, lo, hi},  {c, lo, hi}, {hi, lo, hi}, {hi, lo, c},
         {hi, lo, b},  {hi, lo, a}, {hi, lo, lo}, {hi, a, lo}, {hi, b, lo},  {hi, c, lo},
         {hi, hi, lo}, {c, hi, lo}, {b, hi, lo},  {a, hi, lo}, {lo, hi, lo}, {lo, hi, a},
         {lo, hi, b},  {lo, hi, c}, {lo, hi, hi}, {lo, c, hi}, {lo, b, hi},  {lo, a, hi}}};
    // The index runs on across rings and ends at 32 + 9 * 24 = 248. The fourth ring, for example,
    // starts at 32 + 3 * 24 = 104 with {0, 0, 28}.
    for (const Rgb6& h : hues) p[index++] = h;
  }
  // Entries 248..255 stay black.
  return p;
}

}  // namespace

const DacPalette& DefaultPalette() {
  // A local static is initialised once, even when several threads make the first call together.
  static const DacPalette palette = BuildDefaultPalette();
  return palette;
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

namespace machine {
class Machine;
}

namespace gfx {

// 256 colours as three planes of levels 0..63, held as floats like every number of
// the game (always whole and never negative).
struct Palette {
  static constexpr std::size_t kEntries = 256;
  std::array<float, kEntries> red{};
  std::array<float, kEntries> green{};
  std::array<float, kEntries> blue{};
};

// The game's two copies of the colours: `working` is what the fades fade to and from;
// `saved` keeps the default colours that the menu and play are shown in.
struct PaletteStore {
  Palette working;
  Palette saved;
};

// All 256 DAC entries black, after one retrace wait. The working palette stays.
void BlackPalette(machine::Machine& m);
// The DAC's 256 entries into the working palette; no wait.
void ReadPalette(machine::Machine& m, PaletteStore& store);

// 64 steps, one retrace each, between black and the working palette. Only the DAC
// changes.
void FadeOut(machine::Machine& m, const PaletteStore& store);
void FadeIn(machine::Machine& m, const PaletteStore& store);
// The game-over fade: every entry's red rises to 63 while green and blue go out.
void FadeToRed(machine::Machine& m, const PaletteStore& store);

// Copies between the working palette and the saved one; neither touches the DAC.
void SavePalette(PaletteStore& store);
void RestorePalette(PaletteStore& store);

}  // namespace gfx

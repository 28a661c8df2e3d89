// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/retrace.hpp"
#include "machine/machine.hpp"
#include "machine/ports.hpp"

namespace gfx {

namespace {

using machine::kDacDataPort;
using machine::kDacReadIndexPort;
using machine::kDacWriteIndexPort;

constexpr std::int16_t kFadeSteps = 64;  // steps 0..63; step 63 is the full level
constexpr float kFullStep = 63.0f;

// A level becomes a port value by rounding to the nearest, halves to even; the port
// takes its low 8 bits and the DAC keeps 6 of them.
std::uint8_t PortValue(float level) {
  return static_cast<std::uint8_t>(std::lrint(level));
}

// The index goes out before every entry: the DAC's own advance is not relied on.
void WriteEntry(machine::Machine& m, std::size_t index, float red, float green, float blue) {
  m.Out(kDacWriteIndexPort, static_cast<std::uint8_t>(index));
  m.Out(kDacDataPort, PortValue(red));
  m.Out(kDacDataPort, PortValue(green));
  m.Out(kDacDataPort, PortValue(blue));
}

// One fade step: the working palette scaled by s/63, written after the retrace.
void WriteScaledStep(machine::Machine& m, const Palette& p, std::int16_t step) {
  WaitRetrace(m);
  const auto s = static_cast<float>(step);
  for (std::size_t i = 0; i < Palette::kEntries; ++i) {
    const float red = p.red[i] * s / kFullStep;
    const float green = p.green[i] * s / kFullStep;
    const float blue = p.blue[i] * s / kFullStep;
    WriteEntry(m, i, red, green, blue);
  }
}

}  // namespace

void BlackPalette(machine::Machine& m) {
  WaitRetrace(m);
  for (std::size_t i = 0; i < Palette::kEntries; ++i) WriteEntry(m, i, 0.0f, 0.0f, 0.0f);
}

void ReadPalette(machine::Machine& m, PaletteStore& store) {
  Palette& p = store.working;
  for (std::size_t i = 0; i < Palette::kEntries; ++i) {
    m.Out(kDacReadIndexPort, static_cast<std::uint8_t>(i));
    p.red[i] = static_cast<float>(m.In(kDacDataPort));
    p.green[i] = static_cast<float>(m.In(kDacDataPort));
    p.blue[i] = static_cast<float>(m.In(kDacDataPort));
  }
}

void FadeOut(machine::Machine& m, const PaletteStore& store) {
  for (std::int16_t s = kFadeSteps - 1; s >= 0; --s) WriteScaledStep(m, store.working, s);
}

void FadeIn(machine::Machine& m, const PaletteStore& store) {
  for (std::int16_t s = 0; s < kFadeSteps; ++s) WriteScaledStep(m, store.working, s);
}

void FadeToRed(machine::Machine& m, const PaletteStore& store) {
  const Palette& p = store.working;
  for (std::int16_t step = 0; step < kFadeSteps; ++step) {
    WaitRetrace(m);
    const auto s = static_cast<float>(step);
    for (std::size_t i = 0; i < Palette::kEntries; ++i) {
      // Red holds the entry's own level until the step passes it; the lesser of 0 and
      // a level that is never negative puts green and blue out at once.
      WriteEntry(m, i, std::max(s, p.red[i]), std::min(0.0f, p.green[i]),
                 std::min(0.0f, p.blue[i]));
    }
  }
}

void SavePalette(PaletteStore& store) {
  store.saved = store.working;
}

void RestorePalette(PaletteStore& store) {
  store.working = store.saved;
}

}  // namespace gfx

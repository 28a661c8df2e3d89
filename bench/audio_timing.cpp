// SPDX-License-Identifier: GPL-3.0-or-later
// bench_audio: how far from its sample a MIDI message sounds. Notes at many machine
// times, each rendered offline by the synthesiser the game uses (host::midi's
// RenderOffline: time t plays at sample round(t x rate / 25.175 MHz)); the first sample
// with sound is compared with the moment the note's machine time gives.
//
//   bench_audio [--soundfont FILE] [--notes 24]
//
// The instrument is the square lead (program 80), whose samples start at once.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include "bench/bench_support.hpp"
#include "host/midi/fluid_synth_sink.hpp"

namespace {

std::size_t FirstSound(const std::vector<float>& audio) {
  const auto it =
      std::find_if(audio.begin(), audio.end(), [](float x) { return std::abs(x) > 1e-6f; });
  return static_cast<std::size_t>(it - audio.begin()) / 2;
}

int Main(const bench::Arguments& args) {
  const std::filesystem::path soundfont =
      args.Get("--soundfont", "/usr/share/sounds/sf2/TimGM6mb.sf2");
  if (!std::filesystem::exists(soundfont)) {
    std::cerr << "bench_audio: " << soundfont.string() << " is not there (timgm6mb-soundfont)\n";
    return 2;
  }
  const int notes = std::max(1, static_cast<int>(args.Number("--notes", 24)));
  std::mt19937 random(2024);
  std::uniform_int_distribution<machine::MachineTime> when(0, machine::kDotClockHz);

  double worst = 0, sum = 0, earliest = 0;
  int count = 0;
  for (const int rate : {44100, 48000, 96000}) {
    host::midi::SynthSettings settings;
    settings.soundfont = soundfont;
    settings.sample_rate = rate;
    for (int i = 0; i < notes; ++i) {
      const machine::MachineTime time = when(random);
      const auto audio =
          host::midi::RenderOffline({{0, {0xC0, 80}}, {time, {0x90, 69, 127}}}, 1.5, settings);
      const double due = static_cast<double>(time) / static_cast<double>(machine::kDotClockHz);
      const double heard = static_cast<double>(FirstSound(audio)) / rate;
      const double error_ms = (heard - due) * 1000.0;
      worst = std::max(worst, std::abs(error_ms));
      earliest = std::min(earliest, error_ms);
      sum += std::abs(error_ms);
      ++count;
    }
  }
  bench::PrintFigure("audio_onset_notes", count, "notes");
  bench::PrintFigure("audio_onset_error_mean", sum / count, "ms");
  bench::PrintFigure("audio_onset_error_max", worst, "ms");
  bench::PrintFigure("audio_onset_earliest", earliest, "ms");
  return worst <= 2.0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunMain("bench_audio", argc, argv, Main);
}

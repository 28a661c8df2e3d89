// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace host::midi {

// The soundfonts tried, in this order, when none is given: Debian's default General
// MIDI soundfont (sf3, then sf2), then the small TimGM6mb.
std::vector<std::filesystem::path> DebianSoundfonts();

// How the software synthesiser sounds.
struct SynthSettings {
  // Ranges the synthesiser accepts; values outside are brought to the nearest end.
  static constexpr double kMaxGain = 10.0;
  static constexpr int kMinSampleRate = 8000, kMaxSampleRate = 96000;

  // --soundfont: when given, the only soundfont tried, so a mistyped name is reported
  // instead of quietly replaced.
  std::optional<std::filesystem::path> soundfont;
  // Tried in order when no soundfont is given.
  std::vector<std::filesystem::path> fallback_soundfonts = DebianSoundfonts();
  double gain = 0.5;    // --gain, 0..10: the synthesiser's master gain
  double reverb = 0.6;  // --reverb, 0..1: reverb level; 0 turns reverb off
  double chorus = 0.2;  // --chorus, 0..1: chorus level; 0 turns chorus off
  int sample_rate = 48000;
  // Added to one audio block, so that a message is never late for its sample.
  double latency_ms = 5.0;
};

// The soundfont to load: the given one if any (whether or not it exists), else the
// first fallback that exists; nothing when there is none.
std::optional<std::filesystem::path> ChooseSoundfont(const SynthSettings& settings);

}  // namespace host::midi

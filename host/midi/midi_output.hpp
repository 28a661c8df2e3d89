// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::midi {

// Where the game's MIDI goes, as `--midi` names it: `fluidsynth`, `alsa`, `alsa:NAME`
// or `none`.
struct MidiOutput {
  enum class Kind { FluidSynth, Alsa, None };
  Kind kind = Kind::FluidSynth;
  std::string alsa_port;  // part of the port's name; empty for the first port
};

// Nothing when the text names no output.
std::optional<MidiOutput> ParseMidiOutput(std::string_view text);

}  // namespace host::midi

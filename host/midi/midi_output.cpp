// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/midi_output.hpp"

namespace host::midi {

// Matches the whole words first, then splits `alsa` from an optional port name after a colon;
// `alsa:` with nothing behind it means the same as `alsa`.
std::optional<MidiOutput> ParseMidiOutput(std::string_view text) {
  if (text == "fluidsynth")
    return MidiOutput{MidiOutput::Kind::FluidSynth, {}};
  if (text == "none")
    return MidiOutput{MidiOutput::Kind::None, {}};
  constexpr std::string_view kAlsa = "alsa";
  if (text.substr(0, kAlsa.size()) != kAlsa)
    return std::nullopt;
  text.remove_prefix(kAlsa.size());
  if (text.empty())
    return MidiOutput{MidiOutput::Kind::Alsa, {}};
  // Refuses words that merely begin with it, such as `alsax`.
  if (text.front() != ':')
    return std::nullopt;
  return MidiOutput{MidiOutput::Kind::Alsa, std::string(text.substr(1))};
}

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/midi_output.hpp"

namespace host::midi {

namespace {

// "NAME" or "NAME:PORT": the port's part of the text, or nothing when it is another name.
std::optional<std::string> PortAfter(std::string_view name, std::string_view text) {
  if (text.substr(0, name.size()) != name)
    return std::nullopt;
  text.remove_prefix(name.size());
  if (text.empty())
    return std::string();
  if (text.front() != ':')
    return std::nullopt;
  return std::string(text.substr(1));
}

}  // namespace

std::optional<MidiOutput> ParseMidiOutput(std::string_view text) {
  if (text == "none")
    return MidiOutput{MidiOutput::Kind::None, {}};
#ifdef D2_MIDI_WINMM
  if (auto port = PortAfter("winmm", text))
    return MidiOutput{MidiOutput::Kind::Winmm, std::move(*port)};
#else
  if (text == "fluidsynth")
    return MidiOutput{MidiOutput::Kind::FluidSynth, {}};
  if (auto port = PortAfter("alsa", text))
    return MidiOutput{MidiOutput::Kind::Alsa, std::move(*port)};
#endif
  return std::nullopt;
}

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::midi {

// Where the game's MIDI goes, as `--midi` names it: on Linux `fluidsynth`, `alsa`,
// `alsa:NAME` or `none`; on Windows `winmm`, `winmm:NAME` or `none`.
struct MidiOutput {
  enum class Kind { FluidSynth, Alsa, Winmm, None };
#ifdef D2_MIDI_WINMM
  Kind kind = Kind::Winmm;
#else
  Kind kind = Kind::FluidSynth;
#endif
  // Part of the ALSA port's or the Windows MIDI output's name; empty for the first.
  std::string port;
};

// Nothing when the text names no output of this system.
std::optional<MidiOutput> ParseMidiOutput(std::string_view text);

// `--midi` as the help and its error show it on this system: its forms, what each does,
// the default.
#ifdef D2_MIDI_WINMM
inline constexpr std::string_view kMidiOutputForms = "winmm[:NAME]|none";
inline constexpr std::string_view kMidiOutputChoices = "winmm, winmm:NAME or none";
inline constexpr std::string_view kMidiOutputHelp =
    "where the music goes: winmm, the first Windows MIDI output (Windows's own General "
    "MIDI synthesiser unless another is installed before it); winmm:NAME, the first "
    "output whose name holds NAME; none, no MIDI interface at all, so the game plays "
    "silent";
inline constexpr std::string_view kMidiOutputDefault = "winmm";
#else
inline constexpr std::string_view kMidiOutputForms = "fluidsynth|alsa[:NAME]|none";
inline constexpr std::string_view kMidiOutputChoices = "fluidsynth, alsa, alsa:NAME or none";
inline constexpr std::string_view kMidiOutputHelp =
    "where the music goes: fluidsynth, the built-in synthesiser; alsa, the first port of "
    "the ALSA sequencer other than \"Midi Through\" (or a port \"Dravick 2\" for other "
    "programs to connect to when there is none); alsa:NAME, the first port whose name "
    "holds NAME; none, no MIDI interface at all, so the game plays silent";
inline constexpr std::string_view kMidiOutputDefault = "fluidsynth";
#endif

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace host::midi {

// What a software synthesiser is to do with one whole MIDI message, checked as
// FluidSynth must be given it: data bytes masked to 7 bits, a message too short for its
// status ignored, a system exclusive message over kMaxSysex ignored. One reading for the
// desktop's synthesiser (SynthEngine::Apply) and the page's (compiled into its worklet),
// so both play the same bytes the same way.
struct SynthCall {
  enum class Kind : std::uint8_t {
    kNone,  // nothing: malformed, or nothing a synthesiser plays
    kNoteOff,
    kNoteOn,  // velocity 0 is a note off, as the synthesiser takes it
    kKeyPressure,
    kControl,
    kProgram,
    kChannelPressure,
    kPitchBend,  // a: the 14-bit value
    kSysEx,      // the bytes between F0 and F7: sysex_begin, sysex_size
    kReset,
  };
  Kind kind = Kind::kNone;
  int channel = 0;
  int a = 0, b = 0;
  std::size_t sysex_begin = 0, sysex_size = 0;
  friend bool operator==(const SynthCall&, const SynthCall&) = default;
};

// The largest system exclusive message handed to the synthesiser.
inline constexpr std::size_t kMaxSysex = std::size_t{1} << 16;

SynthCall ReadSynthCall(std::span<const std::uint8_t> message);

// A synthesiser that is not ready yet (its soundfont still loading, the page's audio not
// yet allowed to start) keeps the state a song sets (controllers, programs, pitch bends,
// system exclusive messages, resets) to apply once it is, and lets notes go: they would
// sound late. So the music joins the song where the game is, with its instruments.
bool KeptUntilSynthReady(std::span<const std::uint8_t> message);

// How many kept messages a synthesiser holds at most; past that the oldest go.
inline constexpr std::size_t kMaxKeptUntilReady = 1024;

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "machine/default_palette.hpp"
#include "machine/keys.hpp"

namespace machine {

// Machine time counts the VGA's 25.175 MHz dot clock from program start.
using MachineTime = std::uint64_t;
inline constexpr std::uint64_t kDotClockHz = 25'175'000;

// What the display showed at the start of one retrace. The view points into the
// machine's own memory and is valid only during the call that receives it.
struct FrameView {
  std::uint64_t retrace = 0;  // 1 for the first retrace after program start
  MachineTime time = 0;
  bool graphics = false;  // false while the display is still the start-up text screen
  int width = 0, height = 0;
  std::span<const std::uint8_t> pixels;  // width * height palette indices, rows top first
  const DacPalette* dac = nullptr;       // 6-bit levels as the DAC holds them
};

// One thing the host tells the machine between two retraces.
struct HostEvent {
  enum class Kind : std::uint8_t { KeyDown, KeyUp, ReleaseAllKeys, Quit };
  Kind kind = Kind::KeyDown;
  KeyId key = 0;
  // The character the host's keyboard layout gives for a key-down, or 0 to let the
  // machine type the US character of the key.
  std::uint8_t character = 0;
};

// A MIDI message assembled from the bytes written to the MPU-401's data port.
struct MidiMessage {
  MachineTime time = 0;
  std::vector<std::uint8_t> bytes;
};

// What the game just did with its text service, or to the whole screen, for a host that
// puts the game's text into speech. The text is valid only during the call.
struct TextEvent {
  enum class Kind : std::uint8_t {
    kPrinted,   // `text` drawn from text cell (row, column) on, as the text service placed it
    kCleared,   // the whole screen went to colour 0: a mode switch, a full-screen box
    kFileOpen,  // the game opened the content file `text` (its DOS name), a picture, say
  };
  Kind kind = Kind::kPrinted;
  int row = 0, column = 0;  // from 1
  std::string_view text;
  bool number = false;  // printed by PrintNumber: a counter, when printed again in place
};

// What a host wants of the machine's thread before a time it waits for has come.
enum class HostTurn : std::uint8_t {
  kNone,      // nothing: the time has come, the machine goes on
  kUntilDue,  // the thread until the moment the host has in mind, then ask again
  kBrief,     // the thread for a moment of the host's own work, then ask again
};

// The real machine as the emulated PC sees it. Implemented by the SDL host for players,
// by the headless host for tests and replays and by the browser's page.
class Host {
 public:
  virtual ~Host() = default;

  // The machine clock has reached `time`. A real-time host with a thread of its own
  // sleeps until its wall clock catches up; the headless host returns at once. Both say
  // kNone. A host that shares the machine's thread (the page's) cannot sleep: it says
  // what it wants instead, the machine gives it the thread (GiveThreadToHost) and asks
  // again with the same time, until the answer is kNone.
  virtual HostTurn WaitUntil(MachineTime time) = 0;

  // A retrace has begun and the machine took its frame.
  virtual void FrameTaken(const FrameView& frame) = 0;

  // Events that arrived since the last call; they take effect at this retrace start.
  virtual void TakeEvents(std::uint64_t retrace, std::vector<HostEvent>& out) = 0;

  // A complete MIDI message left the MPU-401.
  virtual void SendMidi(const MidiMessage& message) = 0;

  // The PC speaker's beep (a key dropped from a full key buffer, say).
  virtual void Beep() {}

  // The game wrote text, cleared the screen or opened a file (see TextEvent).
  virtual void TextWritten(const TextEvent& /*event*/) {}
};

// Gives the thread to the host for the turn it asked for and returns when the host hands
// it back. The machine calls it directly, never through a pointer: a host that unwinds
// the machine's stack meanwhile (the page's, with Asyncify) must be able to see every
// caller on the way. A program whose hosts all have threads of their own gets the
// machine's own, which returns at once (host_turn.cpp); the page's build takes the page
// host's (host/web/host_turn.cpp).
void GiveThreadToHost(HostTurn turn);

}  // namespace machine

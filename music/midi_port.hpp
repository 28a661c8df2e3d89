// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace machine {
class Machine;
}

namespace music {

// The MPU-401 in UART mode: bytes go to its data port (the base), and its status port
// (base + 1) reads bit 6 clear when it can take one.
struct MidiPort {
  std::uint16_t port = 0;
  bool enabled = false;
};

// Looks for an interface at 0x300, 0x310, 0x320 and 0x330, in that order.
void ProbeMidiPort(machine::Machine& m, MidiPort& midi);
// Sends one byte; nothing when no interface answered. An interface that stays busy for
// 100 ms is given up: MIDI is switched off with one line on stderr.
void SendMidiByte(machine::Machine& m, MidiPort& midi, int value);
// Control Change 123 (All Notes Off) on all sixteen channels.
void AllNotesOff(machine::Machine& m, MidiPort& midi);

}  // namespace music

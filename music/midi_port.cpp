// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/midi_port.hpp"

#include "gfx/retrace.hpp"
#include "machine/machine.hpp"

namespace music {
namespace {

// Finds a MIDI interface by its status port and sends bytes to it, waiting while it is busy.
// ProbeMidiPort sets the port and the enabled flag that SendMidiByte depends on, so it has to run
// first. A timeout clears the flag, and later sends then do nothing.
constexpr std::uint8_t kBusyBit = 0x40;
constexpr std::uint8_t kTimingClock = 0xF8;
constexpr machine::MachineTime kGiveUpAfter = machine::kDotClockHz / 10;  // 100 ms

bool Busy(machine::Machine& m, std::uint16_t base) {
  return (m.In(static_cast<std::uint16_t>(base + 1)) & kBusyBit) != 0;
}

}  // namespace

void ProbeMidiPort(machine::Machine& m, MidiPort& midi) {
  midi.enabled = true;
  for (std::uint16_t base = 0x300; base <= 0x330; base = static_cast<std::uint16_t>(base + 0x10)) {
    midi.port = base;
    if (Busy(m, base))
      continue;
    // A base that reads ready must also take a byte: it is accepted only if it is ready again
    // after the retrace wait.
    m.Out(base, kTimingClock);
    gfx::WaitRetrace(m);
    if (!Busy(m, base))
      return;
  }
  midi.port = 0x340;
  midi.enabled = false;
}

void SendMidiByte(machine::Machine& m, MidiPort& midi, int value) {
  if (!midi.enabled)
    return;
  const machine::MachineTime since = m.clock().Now();
  while (Busy(m, midi.port)) {
    if (m.clock().Now() - since >= kGiveUpAfter) {
      // Clearing the flag makes the timeout happen once, not for each remaining byte of a message.
      midi.enabled = false;
      m.Diagnose("the MIDI interface stopped taking bytes; music is switched off");
      return;
    }
  }
  m.Out(midi.port, static_cast<std::uint8_t>(value & 0xFF));
}

void AllNotesOff(machine::Machine& m, MidiPort& midi) {
  for (int channel = 0; channel < 16; ++channel) {
    // The channel is the status byte's low four bits: channel 9 gives 0xB9.
    SendMidiByte(m, midi, 0xB0 + channel);
    SendMidiByte(m, midi, 123);
    SendMidiByte(m, midi, 0);
  }
}

}  // namespace music

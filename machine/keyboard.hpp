// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.hpp"

namespace machine {

class Machine;

// One entry of the key buffer: the character (0 for keys without one) and the scan code.
struct KeyStroke {
  std::uint8_t character = 0;
  std::uint8_t scan_code = 0;
};

// The keyboard controller's data port, the PC's 15-key buffer and the machine's own
// auto-repeat, fed by the host's events at retrace starts.
class Keyboard {
 public:
  static constexpr std::size_t kBufferSize = 15;
  // The machine's typematic: first repeat half a second after the press, then ten a second.
  static constexpr MachineTime kRepeatDelay = kDotClockHz / 2;
  static constexpr MachineTime kRepeatPeriod = kDotClockHz / 10;

  explicit Keyboard(Machine& machine) : machine_(machine) {}

  // The game's services.
  std::uint8_t ReadScanCode();  // port 0x60: the last key event's byte
  std::string PollKey();        // "", one character, or 0 and the scan code
  std::string InputLine(std::string_view prompt);

  // The machine's side.
  void Apply(const HostEvent& event, MachineTime now);
  void OnRetraceStart(MachineTime now);  // auto-repeat
  std::uint8_t PortByte() const { return port_byte_; }
  std::optional<KeyStroke> Take();
  void Discard() { buffer_.clear(); }
  bool Empty() const { return buffer_.empty(); }
  // Waits retrace by retrace until a key is in the buffer and takes it.
  KeyStroke WaitForKey();

 private:
  void Press(const HostEvent& event, MachineTime now);
  void Release(KeyId key);
  void ReleaseAll();
  // The key buffer entry a key-down makes, if the keyboard handler makes one.
  std::optional<KeyStroke> StrokeFor(const HostEvent& event) const;
  bool IsHeld(KeyId key) const;
  bool ShiftHeld() const;
  bool CtrlHeld() const;
  void Push(KeyStroke stroke);

  Machine& machine_;
  std::deque<KeyStroke> buffer_;
  std::uint8_t port_byte_ = 0;
  std::vector<KeyId> held_;  // in the order they were pressed
  bool caps_lock_ = false;
  bool num_lock_ = true;  // as the PC's start-up leaves it
  std::optional<KeyId> repeating_;
  KeyStroke repeat_stroke_;
  MachineTime next_repeat_ = 0;
};

}  // namespace machine

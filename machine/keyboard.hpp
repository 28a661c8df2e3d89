#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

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
  void Push(KeyStroke stroke);

  Machine& machine_;
  std::deque<KeyStroke> buffer_;
  std::uint8_t port_byte_ = 0;
  bool shift_left_ = false, shift_right_ = false, ctrl_ = false, alt_ = false;
  std::optional<KeyId> repeating_;
  std::uint8_t repeat_character_ = 0;
  MachineTime next_repeat_ = 0;
};

}  // namespace machine

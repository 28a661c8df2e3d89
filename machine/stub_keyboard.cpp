// Placeholder until the real service lands; delete this file with it.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

std::uint8_t Keyboard::ReadScanCode() {
  machine_.NoteIdlePoll();
  return port_byte_;
}
std::string Keyboard::PollKey() {
  machine_.NoteIdlePoll();
  return {};
}
std::string Keyboard::InputLine(std::string_view) { return {}; }
void Keyboard::Apply(const HostEvent&, MachineTime) {}
void Keyboard::OnRetraceStart(MachineTime) {}
std::optional<KeyStroke> Keyboard::Take() { return std::nullopt; }
KeyStroke Keyboard::WaitForKey() { return {}; }
void Keyboard::Push(KeyStroke) {}

}  // namespace machine

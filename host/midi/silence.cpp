// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/silence.hpp"

#include <cstdint>

namespace host::midi {

// Returns 32 control changes, two per channel, all with one time, so only their order in the
// vector puts each reset first; channel 2 gives B2 79 00, then B2 7B 00.
std::vector<machine::MidiMessage> SilenceEveryChannel(machine::MachineTime time) {
  constexpr std::uint8_t kControlChange = 0xB0;
  constexpr std::uint8_t kResetAllControllers = 121;
  constexpr std::uint8_t kAllNotesOff = 123;
  std::vector<machine::MidiMessage> messages;
  for (std::uint8_t channel = 0; channel < 16; ++channel) {
    const auto status = static_cast<std::uint8_t>(kControlChange | channel);
    messages.push_back({time, {status, kResetAllControllers, 0}});
    messages.push_back({time, {status, kAllNotesOff, 0}});
  }
  return messages;
}

}  // namespace host::midi

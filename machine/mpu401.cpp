// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/mpu401.hpp"

namespace machine {

std::size_t MidiDataBytes(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    case 0xF0:
      break;
    default:
      return 2;
  }
  switch (status) {
    case 0xF1:
    case 0xF3:
      return 1;
    case 0xF2:
      return 2;
    default:
      return 0;
  }
}

void Mpu401::Emit(MachineTime now, Host& host) {
  host.SendMidi(MidiMessage{now, message_});
  message_.clear();
  expected_ = 0;
}

void Mpu401::WriteData(std::uint8_t byte, MachineTime now, Host& host) {
  if (byte >= 0xF8) {  // real-time bytes go out at once, even inside another message
    host.SendMidi(MidiMessage{now, {byte}});
    return;
  }
  if (in_sysex_) {
    if (byte < 0x80 || byte == 0xF7) {
      message_.push_back(byte);
      if (byte == 0xF7) {
        in_sysex_ = false;
        Emit(now, host);
      }
      return;
    }
    // Any other status byte ends an unterminated system exclusive block.
    in_sysex_ = false;
    Emit(now, host);
  }
  if (byte >= 0x80) {
    message_.assign(1, byte);
    if (byte == 0xF0) {
      in_sysex_ = true;
      running_status_ = 0;
      return;
    }
    running_status_ = byte < 0xF0 ? byte : 0;  // system common cancels running status
    expected_ = 1 + MidiDataBytes(byte);
    if (message_.size() == expected_)
      Emit(now, host);
    return;
  }
  if (message_.empty()) {
    if (running_status_ == 0)
      return;  // a data byte with no status to belong to
    message_.assign(1, running_status_);
    expected_ = 1 + MidiDataBytes(running_status_);
  }
  message_.push_back(byte);
  if (message_.size() == expected_)
    Emit(now, host);
}

}  // namespace machine

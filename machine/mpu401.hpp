// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "machine/host.hpp"

namespace machine {

// An MPU-401 in UART mode: bytes written to its data port are gathered into whole MIDI
// messages (running status, system exclusive, real-time bytes passing through) and each
// message leaves, stamped with machine time, when its last byte arrives. It is always
// ready to take a byte and never has one to give, unless a status script says otherwise
// (tests make a busy interface that way).
class Mpu401 {
 public:
  // The status port's answer at a machine time.
  using StatusScript = std::function<std::uint8_t(MachineTime now)>;

  explicit Mpu401(std::uint16_t base, StatusScript status = {})
      : base_(base), status_(std::move(status)) {}

  bool IsDataPort(std::uint16_t port) const { return port == base_; }
  bool IsStatusPort(std::uint16_t port) const { return port == base_ + 1; }

  // Bit 6 clear: ready to take a byte; bit 7 set: nothing to read.
  std::uint8_t ReadStatus(MachineTime now) const { return status_ ? status_(now) : 0x80; }
  void WriteData(std::uint8_t byte, MachineTime now, Host& host);

 private:
  void Emit(MachineTime now, Host& host);

  std::uint16_t base_;
  StatusScript status_;
  std::vector<std::uint8_t> message_;
  std::uint8_t running_status_ = 0;
  std::size_t expected_ = 0;  // bytes the message under way needs in all
  bool in_sysex_ = false;
};

// Data bytes that follow a status byte: 2 or 1 for channel messages, by system type
// otherwise.
std::size_t MidiDataBytes(std::uint8_t status);

}  // namespace machine

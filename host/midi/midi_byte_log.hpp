// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "host/common/output_file.hpp"

namespace host::midi {

// The --midi-log writer: one line per byte written to the MIDI data port,
// "RETRACE HEX" -- the number of the last retrace begun before the byte, in decimal, and
// the byte as two lower-case hex digits.
class MidiByteLog {
 public:
  // Nothing, and one line on `diagnostics`, when the file cannot be created. The file
  // takes its place only when closed whole (host::OutputFile).
  static std::unique_ptr<MidiByteLog> Open(const std::filesystem::path& path,
                                           std::ostream& diagnostics = std::cerr);
  // Writes to a stream that the caller keeps alive.
  MidiByteLog(std::ostream& out, std::string name, std::ostream& diagnostics = std::cerr);

  void Write(std::uint64_t retrace, std::uint8_t byte);
  // Writes out what is buffered and closes the file the log owns; later bytes are not
  // written. False, with one line on `diagnostics` (once), when any byte did not reach
  // the file.
  bool Close();
  // For MachineConfig::midi_byte_observer; the log must outlive the machine.
  std::function<void(std::uint64_t, std::uint8_t)> Observer() {
    return [this](std::uint64_t retrace, std::uint8_t byte) { Write(retrace, byte); };
  }

 private:
  void Fail();

  std::unique_ptr<OutputFile> file_;  // when the log owns its file
  std::ostream& out_;
  std::string name_;
  std::ostream& diagnostics_;
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace host::midi

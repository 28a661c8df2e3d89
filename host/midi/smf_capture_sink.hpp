// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>

#include "host/common/output_file.hpp"
#include "host/midi/midi_sink.hpp"

namespace host::midi {

// Writes everything sent as a Standard MIDI File: format 0, one track, 1000 ticks per
// quarter note at 1,000,000 microseconds per quarter, so one tick is one millisecond of
// machine time (each message's tick is its machine time rounded to the nearest
// millisecond; deltas are taken between those ticks, so no error adds up). Channel
// messages are written with their status byte, system exclusive as F0 events (closed
// with F7 when the game cut one off), system common and real-time messages (the probe's
// timing clock) as sequencer-specific meta events FF 7F, maker 7D, then the bytes.
// The track's length is filled in by Close or the destructor.
class SmfCaptureSink : public MidiSink {
 public:
  static constexpr std::uint16_t kTicksPerQuarter = 1000;
  static constexpr std::uint32_t kMicrosecondsPerQuarter = 1'000'000;

  // Nothing, and one line on `diagnostics`, when the file cannot be created.
  static std::unique_ptr<SmfCaptureSink> Open(const std::filesystem::path& path,
                                              std::ostream& diagnostics = std::cerr);
  ~SmfCaptureSink() override;
  SmfCaptureSink(const SmfCaptureSink&) = delete;
  SmfCaptureSink& operator=(const SmfCaptureSink&) = delete;

  void Send(const machine::MidiMessage& message) override;
  // Ends the track and completes the file; later messages are not written. False, with
  // one line on `diagnostics` (once), when any of it did not reach the file.
  bool Close() override;

  // The tick of a machine time: milliseconds, rounded to the nearest.
  static std::uint64_t TickAt(machine::MachineTime time);

 private:
  SmfCaptureSink(std::filesystem::path path, std::unique_ptr<OutputFile> output,
                 std::ostream& diagnostics);
  void Event(std::uint64_t tick, std::span<const std::uint8_t> bytes);
  void Put(std::span<const std::uint8_t> bytes);
  void PutNumber(std::uint32_t value);  // as a variable-length quantity
  void CheckWritten();

  std::filesystem::path path_;
  std::unique_ptr<OutputFile> output_;  // takes its place when closed whole
  std::ostream& file_;
  std::ostream& diagnostics_;
  std::uint64_t last_tick_ = 0;
  std::uint64_t track_bytes_ = 0;
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace host::midi

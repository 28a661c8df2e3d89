// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "host/common/forwarding_host.hpp"
#include "host/common/frame_rgb.hpp"
#include "machine/host.hpp"
#include "rig/fingerprint.hpp"

namespace rig {

// How a recorded run is fingerprinted: the one recipe of the expect files, taken by the
// tests, the benchmark and the browser build's checks alike.
//
// kMachineFrames, the whole-game replay's (bench/all_levels.expect): every 1024th frame
// and the last as the machine holds them (retrace, mode, size, pixels, DAC), and each
// MIDI message's time and bytes. Its keys: frames, frames-hash, midi-hash, midi-messages.
//
// kPictures, the level-1 run's (tests/fixtures/level1_run.expect): every 16th frame and
// the last as the RGB picture a shot of it shows (retrace, width, height, pixels), and
// each MIDI message's time, size and bytes. Its keys: frames, shots-hash, midi-hash.
class RunFingerprint {
 public:
  enum class Kind { kMachineFrames, kPictures };
  static constexpr std::uint64_t kMachineFrameEvery = 1024;
  static constexpr std::uint64_t kPictureEvery = 16;

  RunFingerprint(Kind kind, std::uint64_t last_frame) : kind_(kind), last_(last_frame) {}

  // Whether the frame of `retrace` is one of the fingerprint's.
  bool Takes(std::uint64_t retrace) const;
  void Frame(const machine::FrameView& frame);
  // A picture of the frame of `retrace` (kPictures), added as Frame adds one: for the
  // pictures of a run that the program wrote as shots.
  void Picture(std::uint64_t retrace, const host::RgbImage& picture);
  void Midi(const machine::MidiMessage& message);

  std::uint64_t Retraces() const { return retraces_; }
  std::uint64_t Messages() const { return messages_; }
  std::string FramesHash() const { return frames_.Hex(); }
  std::string MidiHash() const { return midi_.Hex(); }
  // The expect file's keys and their values.
  std::map<std::string, std::string> Found() const;

 private:
  Kind kind_;
  std::uint64_t last_;
  std::uint64_t retraces_ = 0, messages_ = 0;
  Fingerprint frames_, midi_;
  host::RgbImage rgb_;
};

// Fingerprints the run it stands in front of, passing everything on.
class FingerprintingHost : public host::ForwardingHost {
 public:
  FingerprintingHost(machine::Host& inner, RunFingerprint::Kind kind, std::uint64_t last_frame)
      : ForwardingHost(inner), print_(kind, last_frame) {}

  void FrameTaken(const machine::FrameView& frame) override {
    print_.Frame(frame);
    ForwardingHost::FrameTaken(frame);
  }
  void SendMidi(const machine::MidiMessage& message) override {
    print_.Midi(message);
    ForwardingHost::SendMidi(message);
  }

  const RunFingerprint& Print() const { return print_; }

 private:
  RunFingerprint print_;
};

}  // namespace rig

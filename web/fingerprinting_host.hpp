// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "host/common/forwarding_host.hpp"
#include "host/common/frame_rgb.hpp"
#include "rig/fingerprint.hpp"

namespace web {

// Fingerprints a run as the native tests and benchmark do, passing everything on:
// the whole-game replay's way (every 1024th frame and the last as the machine holds
// them; each MIDI message's time and bytes) or the level-1 run's (`shots`: every 16th
// frame and the last as RGB pictures; each message's time, size and bytes).
class FingerprintingHost : public host::ForwardingHost {
 public:
  FingerprintingHost(machine::Host& inner, std::uint64_t last_frame, bool shots)
      : ForwardingHost(inner), last_(last_frame), shots_(shots) {}

  void FrameTaken(const machine::FrameView& frame) override;
  void SendMidi(const machine::MidiMessage& message) override;

  // "frames", then "frames-hash", "midi-hash" and "midi-messages", or "shots-hash" and
  // "midi-hash": the keys of the expect files.
  std::map<std::string, std::string> Found() const;

 private:
  std::uint64_t last_;
  bool shots_;
  std::uint64_t retraces_ = 0, messages_ = 0;
  rig::Fingerprint frames_, midi_;
  host::RgbImage rgb_;
};

}  // namespace web

// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/fingerprinting_host.hpp"

namespace web {

// Hashes selected frames and every MIDI message on their way to the inner host, and Found reports
// the results as text. `shots_` decides how often frames are sampled, in what form they are hashed
// and which keys come out.
void FingerprintingHost::FrameTaken(const machine::FrameView& frame) {
  retraces_ = frame.retrace;
  const bool last = frame.retrace == last_;
  // Retrace 0 is sampled too, and a last frame that is also a multiple is added just once.
  if (!shots_ && (frame.retrace % 1024 == 0 || last)) {
    frames_.Add(frame);
  } else if (shots_ && (frame.retrace % 16 == 0 || last)) {
    host::FrameToRgb(frame, rgb_);
    frames_.Add(frame.retrace);
    frames_.Add(static_cast<std::uint64_t>(rgb_.width));
    frames_.Add(static_cast<std::uint64_t>(rgb_.height));
    frames_.Add(rgb_.rgb);
  }
  ForwardingHost::FrameTaken(frame);
}

void FingerprintingHost::SendMidi(const machine::MidiMessage& message) {
  ++messages_;
  midi_.Add(message.time);
  if (shots_)
    midi_.Add(message.bytes.size());
  midi_.Add(message.bytes);
  ForwardingHost::SendMidi(message);
}

std::map<std::string, std::string> FingerprintingHost::Found() const {
  // "frames" is the retrace number of the latest frame, not how many were hashed.
  std::map<std::string, std::string> found = {{"frames", std::to_string(retraces_)},
                                              {"midi-hash", midi_.Hex()}};
  if (shots_) {
    found["shots-hash"] = frames_.Hex();
  } else {
    found["frames-hash"] = frames_.Hex();
    found["midi-messages"] = std::to_string(messages_);
  }
  return found;
}

}  // namespace web

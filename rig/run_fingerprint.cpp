// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/run_fingerprint.hpp"

namespace rig {

bool RunFingerprint::Takes(std::uint64_t retrace) const {
  const std::uint64_t every = kind_ == Kind::kPictures ? kPictureEvery : kMachineFrameEvery;
  // With kPictures and a last frame of 100, frames 0, 16, ... 96 and 100 are taken.
  return retrace % every == 0 || retrace == last_;
}

void RunFingerprint::Frame(const machine::FrameView& frame) {
  // Noted before the choice, so "frames" gives the latest retrace even when that frame is not
  // hashed.
  retraces_ = frame.retrace;
  if (!Takes(frame.retrace))
    return;
  if (kind_ == Kind::kMachineFrames) {
    frames_.Add(frame);
    return;
  }
  host::FrameToRgb(frame, rgb_);
  Picture(frame.retrace, rgb_);
}

void RunFingerprint::Picture(std::uint64_t retrace, const host::RgbImage& picture) {
  // Number and size go in before the pixels, so equal bytes shown at another time or in another
  // shape change the hash.
  frames_.Add(retrace);
  frames_.Add(static_cast<std::uint64_t>(picture.width));
  frames_.Add(static_cast<std::uint64_t>(picture.height));
  frames_.Add(picture.rgb);
}

void RunFingerprint::Midi(const machine::MidiMessage& message) {
  ++messages_;
  midi_.Add(message.time);
  // Only this recipe hashes the length; adding it to the other would change every midi-hash kept
  // for it.
  if (kind_ == Kind::kPictures)
    midi_.Add(message.bytes.size());
  midi_.Add(message.bytes);
}

std::map<std::string, std::string> RunFingerprint::Found() const {
  std::map<std::string, std::string> found = {{"frames", std::to_string(retraces_)},
                                              {"midi-hash", midi_.Hex()}};
  if (kind_ == Kind::kPictures) {
    // The same hash goes by a different key in each recipe, and only kMachineFrames reports its
    // message count.
    found["shots-hash"] = frames_.Hex();
  } else {
    found["frames-hash"] = frames_.Hex();
    found["midi-messages"] = std::to_string(messages_);
  }
  return found;
}

}  // namespace rig

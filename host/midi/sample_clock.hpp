// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "machine/host.hpp"

namespace host::midi {

// The frames in `time` dot clocks at `sample_rate`, rounded to the nearest.
std::uint64_t FramesIn(machine::MachineTime time, int sample_rate);

// Puts the machine times of messages on a synthesiser's sample clock while both run in
// real time. One machine time (the anchor) is tied to one sample; every other time lies
// at its distance from the anchor, so the spacing of the messages is kept exactly.
// The anchor is set by the first message and set again only when the newest message
// would come too late or too far ahead, which absorbs clock drift, a stalled audio
// device and a machine clock that was resynchronised.
class SampleClock {
 public:
  explicit SampleClock(int sample_rate);

  // Called once per audio block before its messages are placed: `newest` is the time
  // of the latest message taken in, `next` the first sample not yet rendered, and
  // `latency` how far ahead of `next` a message sent just now belongs.
  void Align(machine::MachineTime newest, std::uint64_t next, std::uint64_t latency);

  struct Placement {
    std::uint64_t sample = 0;   // never before `next` nor before an earlier message
    std::uint64_t late_by = 0;  // frames the message missed its own sample by
  };
  Placement Place(machine::MachineTime time, std::uint64_t next);

  int Anchors() const { return anchors_; }

 private:
  // Where `time` lies on the sample clock; before sample 0 for times long gone.
  std::int64_t RawSample(machine::MachineTime time) const;

  int sample_rate_;
  std::uint64_t slack_;  // how far ahead beyond the latency the newest may run
  bool anchored_ = false;
  machine::MachineTime anchor_time_ = 0;
  std::uint64_t anchor_sample_ = 0;
  std::uint64_t last_sample_ = 0;
  int anchors_ = 0;
};

}  // namespace host::midi

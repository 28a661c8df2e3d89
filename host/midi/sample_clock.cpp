// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/sample_clock.hpp"

#include <algorithm>

namespace host::midi {

// Converts machine times to sample numbers relative to an anchor pair of time and sample. Align
// checks the newest message against a window and moves the anchor when it falls outside; Place
// then maps each message through RawSample and keeps the results in order. Align has to run before
// Place in a block, because Place uses whatever anchor stands.
std::uint64_t FramesIn(machine::MachineTime time, int sample_rate) {
  // Split so that nothing overflows: the remainder times the rate stays below 2^63.
  const auto rate = static_cast<std::uint64_t>(sample_rate);
  const std::uint64_t whole = time / machine::kDotClockHz;
  const std::uint64_t part = time % machine::kDotClockHz;
  return whole * rate + (part * rate + machine::kDotClockHz / 2) / machine::kDotClockHz;
}

SampleClock::SampleClock(int sample_rate)
    : sample_rate_(sample_rate), slack_(static_cast<std::uint64_t>(sample_rate) / 20) {}

std::int64_t SampleClock::RawSample(machine::MachineTime time) const {
  // Sample counts stay far below 2^63: that is six million years at 48 kHz.
  const auto anchor = static_cast<std::int64_t>(anchor_sample_);
  // Each branch subtracts the smaller time from the larger, so the distance handed to FramesIn is
  // never negative.
  if (time >= anchor_time_) {
    return anchor + static_cast<std::int64_t>(FramesIn(time - anchor_time_, sample_rate_));
  }
  return anchor - static_cast<std::int64_t>(FramesIn(anchor_time_ - time, sample_rate_));
}

void SampleClock::Align(machine::MachineTime newest, std::uint64_t next, std::uint64_t latency) {
  if (anchored_ && newest >= anchor_time_) {
    const std::int64_t sample = RawSample(newest);
    const auto earliest = static_cast<std::int64_t>(next);
    // At 48000 Hz the slack is 2400 frames, so with next 10000 and latency 240 the anchor stays
    // for samples 10000 to 12640.
    if (sample >= earliest && sample <= earliest + static_cast<std::int64_t>(latency + slack_)) {
      return;
    }
  }
  anchored_ = true;
  anchor_time_ = newest;
  anchor_sample_ = next + latency;
  ++anchors_;
}

SampleClock::Placement SampleClock::Place(machine::MachineTime time, std::uint64_t next) {
  const std::int64_t raw = RawSample(time);
  const auto earliest = static_cast<std::int64_t>(next);
  Placement placement;
  if (raw < earliest) {
    placement.late_by = static_cast<std::uint64_t>(earliest - raw);
    // The larger of the two keeps a late message behind those already placed.
    placement.sample = std::max(next, last_sample_);
  } else {
    placement.sample = std::max(static_cast<std::uint64_t>(raw), last_sample_);
  }
  last_sample_ = placement.sample;
  return placement;
}

}  // namespace host::midi

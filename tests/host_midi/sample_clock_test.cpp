// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/midi/sample_clock.hpp"

namespace {

using host::midi::FramesIn;
using host::midi::SampleClock;

constexpr int kRate = 48000;
constexpr machine::MachineTime kMs = machine::kDotClockHz / 1000;
constexpr std::uint64_t kBlock = 480;             // 10 ms
constexpr std::uint64_t kLatency = kBlock + 240;  // one block and 5 ms

TEST(SampleClock, FramesInRoundsToTheNearestFrame) {
  EXPECT_EQ(FramesIn(0, kRate), 0u);
  EXPECT_EQ(FramesIn(machine::kDotClockHz, kRate), 48000u);
  EXPECT_EQ(FramesIn(kMs, 44100), 44u);       // 44.1
  EXPECT_EQ(FramesIn(kMs * 3, 44100), 132u);  // 132.3
  EXPECT_EQ(FramesIn(kMs / 2, 44100), 22u);   // 22.05
  EXPECT_EQ(FramesIn(machine::kDotClockHz * 86'400 * 365, kRate), 48000ull * 86'400 * 365);
}

TEST(SampleClock, AStreamInStepWithTheAudioKeepsItsSpacingAndOneAnchor) {
  SampleClock clock(kRate);
  std::vector<std::uint64_t> samples;
  // Block k renders from sample 480k; it takes in the messages of the 10 ms before it,
  // one every 2.5 ms of machine time, starting at 1 s.
  for (std::uint64_t k = 1; k <= 50; ++k) {
    const std::uint64_t next = k * kBlock;
    const machine::MachineTime newest = 1000 * kMs + k * 10 * kMs;
    clock.Align(newest, next, kLatency);
    for (int i = 3; i >= 0; --i) {
      const auto placement =
          clock.Place(newest - static_cast<std::uint64_t>(i) * 5 * kMs / 2, next);
      EXPECT_EQ(placement.late_by, 0u);
      EXPECT_GE(placement.sample, next);
      samples.push_back(placement.sample);
    }
  }
  EXPECT_EQ(clock.Anchors(), 1);
  EXPECT_EQ(samples[3], kBlock + kLatency);  // the first block's newest message
  for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_EQ(samples[i] - samples[i - 1], 120u);
}

TEST(SampleClock, LateOrFarAheadMessagesMoveTheAnchorAndStayInOrder) {
  SampleClock clock(kRate);
  clock.Align(0, 0, kLatency);
  EXPECT_EQ(clock.Place(0, 0).sample, kLatency);

  // The audio ran on for a second while the machine clock stood still (or was
  // resynchronised): the next message would be late, so it is placed afresh.
  const std::uint64_t next = kRate;
  clock.Align(10 * kMs, next, kLatency);
  EXPECT_EQ(clock.Anchors(), 2);
  EXPECT_EQ(clock.Place(10 * kMs, next).sample, next + kLatency);

  // The audio stalled for a second: a whole second of messages arrives at once. The
  // newest is placed just ahead; the older ones missed their samples, are marked late
  // by how much, and come at once, in order.
  const std::uint64_t after_stall = next + 5 * kBlock;
  clock.Align(1010 * kMs, after_stall, kLatency);
  EXPECT_EQ(clock.Anchors(), 3);
  const auto old = clock.Place(20 * kMs, after_stall);
  EXPECT_EQ(old.sample, after_stall);
  EXPECT_EQ(old.late_by, FramesIn(990 * kMs, kRate) - kLatency);
  const auto newest = clock.Place(1010 * kMs, after_stall);
  EXPECT_EQ(newest.sample, after_stall + kLatency);
  EXPECT_EQ(newest.late_by, 0u);
  // An earlier time handed in after a later one never goes before it.
  EXPECT_EQ(clock.Place(1009 * kMs, after_stall).sample, after_stall + kLatency);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/speed_host.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "host/common/game_speed.hpp"
#include "machine/clock.hpp"

namespace {

// Notes the times the hosts behind the speed see.
struct TimeLog : machine::Host {
  std::vector<machine::MachineTime> waits, frames, midi;
  machine::HostTurn WaitUntil(machine::MachineTime time) override {
    waits.push_back(time);
    return machine::HostTurn::kNone;
  }
  void FrameTaken(const machine::FrameView& frame) override { frames.push_back(frame.time); }
  void TakeEvents(std::uint64_t, std::vector<machine::HostEvent>&) override {}
  void SendMidi(const machine::MidiMessage& message) override { midi.push_back(message.time); }
};

TEST(GameSpeed, SpeedsAreTheTensFromFiftyToAHundred) {
  for (const char* good : {"50", "60", "100"}) EXPECT_TRUE(host::ParseSpeed(good)) << good;
  for (const char* bad : {"", "40", "55", "110", "70%", " 70", "-50"})
    EXPECT_FALSE(host::ParseSpeed(bad)) << bad;
  EXPECT_EQ(host::SteppedSpeed(100, +1), 100);
  EXPECT_EQ(host::SteppedSpeed(100, -1), 90);
  EXPECT_EQ(host::SteppedSpeed(50, -1), 50);
  EXPECT_EQ(host::SteppedSpeed(60, +1), 70);
}

TEST(SpeedHost, StretchesEveryTimeItPassesOnAndKeepsThemInOrderAcrossAChange) {
  TimeLog log;
  host::SpeedHost speed(log, 50);
  const machine::MachineTime frame = machine::kTiming70Hz.frame_period;
  speed.WaitUntil(frame);
  speed.SendMidi({frame + 10, {0x90, 60, 100}});
  machine::FrameView view;
  view.time = frame;
  speed.FrameTaken(view);
  EXPECT_EQ(log.waits.back(), 2 * frame);
  EXPECT_EQ(log.frames.back(), 2 * frame);
  EXPECT_EQ(log.midi.back(), 2 * frame + 20);

  // Back to full speed at the next retrace: it falls due one frame after the last.
  speed.RequestSpeed(100);
  speed.WaitUntil(2 * frame);
  EXPECT_EQ(log.waits.back(), 2 * frame + 2 * frame);
  speed.WaitUntil(3 * frame);
  EXPECT_EQ(log.waits.back(), 5 * frame);
  // 70 %: a frame takes 10/7 of its time.
  speed.RequestSpeed(70);
  speed.WaitUntil(3 * frame);
  speed.WaitUntil(10 * frame);
  EXPECT_EQ(log.waits.back(), 5 * frame + 10 * frame);
  // A speed outside the range is held within it.
  speed.RequestSpeed(20);
  speed.WaitUntil(10 * frame);
  speed.WaitUntil(11 * frame);
  EXPECT_EQ(log.waits.back(), 15 * frame + 2 * frame);
}

}  // namespace

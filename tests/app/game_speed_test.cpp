// SPDX-License-Identifier: GPL-3.0-or-later
// A slower game is the same game: the level-1 run keeps its fingerprint at every speed,
// while the times the window would wait for and place the music at stretch with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/run_program.hpp"
#include "host/common/frame_rgb.hpp"
#include "host/common/replay_host.hpp"
#include "host/common/speed_host.hpp"
#include "host/headless/headless_host.hpp"
#include "rig/fingerprint.hpp"
#include "rig/headless_run.hpp"
#include "rig/key_values.hpp"
#include "tests/app/run_program.hpp"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(D2_SOURCE_DIR) / "tests/fixtures";
const std::filesystem::path kData = std::filesystem::path(D2_BINARY_DIR) / "data";

// The real host's side: the frames it would show (fingerprinted as the level-1 test does,
// every 16th and the last) and the latest times it was asked to wait for and to play at.
struct PacedRun {
  std::string shots_hash;
  machine::MachineTime last_wait = 0, last_midi = 0;
  machine::MachineTime machine_last_wait = 0, machine_last_midi = 0;
};

PacedRun RunAtSpeed(int percent, std::uint64_t frames) {
  std::ifstream in(kFixtures / "level1_run.replay", std::ios::binary);
  host::Replay replay = host::ParseReplay(in, "level1_run.replay");
  PacedRun run;
  rig::Fingerprint shots;
  struct RealSide : host::HeadlessHost {
    PacedRun* run = nullptr;
    machine::HostTurn WaitUntil(machine::MachineTime time) override {
      run->last_wait = time;
      return machine::HostTurn::kNone;
    }
  } real;
  real.run = &run;
  real.OnFrame([&](const machine::FrameView& frame) {
    if (frame.retrace % 16 != 0 && frame.retrace != frames)
      return;
    const host::RgbImage image = host::FrameToRgb(frame);
    shots.Add(frame.retrace);
    shots.Add(static_cast<std::uint64_t>(image.width));
    shots.Add(static_cast<std::uint64_t>(image.height));
    shots.Add(image.rgb);
  });
  real.OnMidi([&](const machine::MidiMessage& message) { run.last_midi = message.time; });
  host::SpeedHost speed(real, percent);
  // What the machine itself gave, in front of the speed.
  struct MachineSide : host::ForwardingHost {
    using ForwardingHost::ForwardingHost;
    PacedRun* run = nullptr;
    machine::HostTurn WaitUntil(machine::MachineTime time) override {
      run->machine_last_wait = time;
      return inner().WaitUntil(time);
    }
    void SendMidi(const machine::MidiMessage& message) override {
      run->machine_last_midi = message.time;
      inner().SendMidi(message);
    }
  } machine_side(speed);
  machine_side.run = &run;
  host::ReplayHost replayer(machine_side, replay);
  testing_support::TempFolder work;
  machine::MachineConfig config = rig::HeadlessConfig(kData, replay.seed, frames);
  config.working_directory = work.path();
  {
    rig::HeadlessMachine m(replayer, std::move(config));
    EXPECT_EQ(game::RunProgram(*m.m), 0) << m.diagnostics.str();
  }
  run.shots_hash = shots.Hex();
  return run;
}

TEST(GameSpeed, TheLevel1RunIsTheSameRunAtEverySpeed) {
  auto expect = rig::ReadKeyValues(kFixtures / "level1_run.expect");
  const std::uint64_t frames = std::stoull(expect["frames"]);
  for (const int percent : {50, 70, 100}) {
    SCOPED_TRACE(percent);
    const PacedRun run = RunAtSpeed(percent, frames);
    EXPECT_EQ(run.shots_hash, expect["shots-hash"]);
    // The last retrace and the last note fall due 100 / speed times as late.
    ASSERT_GT(run.machine_last_midi, 0u);
    const auto stretched = [percent](machine::MachineTime t) {
      return t / 10 * 1000 / static_cast<machine::MachineTime>(percent) +
             t % 10 * 100 / static_cast<machine::MachineTime>(percent);
    };
    EXPECT_NEAR(static_cast<double>(run.last_wait),
                static_cast<double>(stretched(run.machine_last_wait)), 1.0);
    EXPECT_NEAR(static_cast<double>(run.last_midi),
                static_cast<double>(stretched(run.machine_last_midi)), 1.0);
  }
}

TEST(GameSpeed, ARecordingNotesItsSpeedAndAReplayPlaysAtTheSpeedAskedFor) {
  app_test::Program program;
  const auto recording = program.work.path() / "slow.replay";
  ASSERT_EQ(program.Run({"--headless", "--data", program.data.string(), "--speed", "60", "--seed",
                         "7", "--frames", "5", "--record", recording.string()}),
            0)
      << program.err.str();
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(text.str().starts_with("seed 7\nspeed 60\n")) << text.str();
  // Its replay at full speed is accepted and writes full speed into its own recording.
  const auto again = program.work.path() / "again.replay";
  ASSERT_EQ(program.Run({"--headless", "--data", program.data.string(), "--frames", "5", "--replay",
                         recording.string(), "--record", again.string()}),
            0)
      << program.err.str();
  std::ifstream again_in(again);
  EXPECT_EQ(host::ParseReplay(again_in, "again").speed, 100);
  EXPECT_EQ(program.Run({"--speed", "75"}), 2);
  EXPECT_NE(program.err.str().find("--speed takes 50, 60, 70, 80, 90 or 100, not '75'"),
            std::string::npos);
}

}  // namespace

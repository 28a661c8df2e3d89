// SPDX-License-Identifier: GPL-3.0-or-later
// bench_replay: plays the whole-game replay on the headless machine in this process, on
// one thread, checks that it still plays the game it was recorded from, and says how
// fast it went.
//
//   bench_replay [--data DIR] [--replay FILE] [--expect FILE] [--repeat N] [--update]
//                [--new-frames]
//
// --new-frames also counts the frames that differ from the one before: those that the
// window presents.
// --update writes the fingerprint of the run into the expect file (after a change of
// the game's behaviour that is meant; docs/performance.md).
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "bench/bench_support.hpp"
#include "game/run_program.hpp"
#include "host/common/frame_mailbox.hpp"
#include "host/common/replay_host.hpp"
#include "rig/run_fingerprint.hpp"

namespace {

// No window, no sound: frames and MIDI messages are only fingerprinted, as the expect
// file's recipe says (rig::RunFingerprint).
class FingerprintHost : public machine::Host {
 public:
  FingerprintHost(std::uint64_t last, bool count_new)
      : print_(rig::RunFingerprint::Kind::kMachineFrames, last), count_new_(count_new) {}

  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView& frame) override {
    // As the window sees them: a frame like the one before is not presented again.
    if (count_new_ && !previous_.ShowsSameAs(frame)) {
      previous_.CopyFrom(frame);
      ++new_frames_;
    }
    print_.Frame(frame);
  }
  void TakeEvents(std::uint64_t, std::vector<machine::HostEvent>&) override {}
  void SendMidi(const machine::MidiMessage& message) override { print_.Midi(message); }

  const rig::RunFingerprint& Print() const { return print_; }
  std::uint64_t NewFrames() const { return new_frames_; }

 private:
  rig::RunFingerprint print_;
  bool count_new_;
  host::FrameCopy previous_;
  std::uint64_t new_frames_ = 0;
};

struct Run {
  int status = 0;
  std::uint64_t retraces = 0, messages = 0, new_frames = 0;
  std::string frames_hash, midi_hash;
  double wall_seconds = 0, cpu_seconds = 0;
};

Run PlayOnce(const std::filesystem::path& data, const host::Replay& replay, std::uint64_t frames,
             bool count_new) {
  FingerprintHost base(frames, count_new);
  host::ReplayHost replayer(base, replay);
  const machine::MachineConfig config = bench::RunConfig(data, replay.seed, frames);
  Run run;
  const auto wall_start = std::chrono::steady_clock::now();
  const auto cpu_start = bench::ThreadCpuTime();
  {
    machine::Machine m(replayer, config);
    run.status = game::RunProgram(m, bench::ReplayHooks(replay));
  }
  run.cpu_seconds = std::chrono::duration<double>(bench::ThreadCpuTime() - cpu_start).count();
  run.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  run.retraces = base.Print().Retraces();
  run.messages = base.Print().Messages();
  run.new_frames = base.NewFrames();
  run.frames_hash = base.Print().FramesHash();
  run.midi_hash = base.Print().MidiHash();
  return run;
}

int Main(const bench::Arguments& args) {
  const std::filesystem::path data = args.Get("--data", bench::DefaultData().string());
  const std::filesystem::path replay_file = args.Get("--replay", bench::DefaultReplay().string());
  const std::filesystem::path expect_file = args.Get("--expect", bench::DefaultExpect().string());
  const int repeat = static_cast<int>(args.Number("--repeat", 3));

  const host::Replay replay = bench::ReadReplay(replay_file);
  auto expect = bench::ReadKeyValues(expect_file);
  if (!expect.contains("frames")) {
    std::cerr << "bench_replay: " << expect_file.string() << " names no frames\n";
    return 2;
  }
  const std::uint64_t frames = std::stoull(expect.at("frames"));

  Run best;
  for (int i = 0; i < std::max(repeat, 1); ++i) {
    const Run run = PlayOnce(data, replay, frames, false);
    if (i == 0 || run.wall_seconds < best.wall_seconds)
      best = run;
  }

  if (args.Has("--update")) {
    {
      std::ofstream out(expect_file, std::ios::binary | std::ios::trunc);
      out << "# The run of " << replay_file.filename().string()
          << ": its length, the fingerprint of every 1024th frame and\n"
             "# the last, and of the MIDI messages (bench_replay --update writes them).\n"
          << "frames " << frames << "\nframes-hash " << best.frames_hash << "\nmidi-hash "
          << best.midi_hash << "\nmidi-messages " << best.messages << '\n';
    }
    expect = bench::ReadKeyValues(expect_file);
  }
  const bool same = best.status == 0 && best.retraces == frames &&
                    expect["frames-hash"] == best.frames_hash &&
                    expect["midi-hash"] == best.midi_hash;

  bench::PrintFigure("replay_retraces", static_cast<double>(best.retraces), "retraces");
  bench::PrintFigure("replay_midi_messages", static_cast<double>(best.messages), "messages");
  bench::PrintFigure("replay_wall_time", best.wall_seconds, "s");
  bench::PrintFigure("replay_cpu_time", best.cpu_seconds, "s");
  bench::PrintFigure("replay_speed", static_cast<double>(best.retraces) / best.wall_seconds,
                     "retraces/s");
  if (args.Has("--new-frames")) {
    // Not timed: comparing every frame with the one before costs more than the game.
    const Run counted = PlayOnce(data, replay, frames, true);
    bench::PrintFigure("replay_new_frames", static_cast<double>(counted.new_frames), "frames");
    bench::PrintFigure(
        "replay_new_frames_share",
        100.0 * static_cast<double>(counted.new_frames) / static_cast<double>(counted.retraces),
        "%");
  }
  if (!same) {
    std::cerr << "bench_replay: the run no longer plays the recorded game (frames " << best.retraces
              << ", frames-hash " << best.frames_hash << ", midi-hash " << best.midi_hash
              << "); make the replay again with tools/dev/replay_bot and "
              << "renew the fingerprint with --update (docs/performance.md)\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunMain("bench_replay", argc, argv, Main);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// bench_pacing: runs the game in a real window on the players' host (host::SdlHost, its
// game thread and its pacing) and records when the machine takes each frame.
//
//   bench_pacing [--seconds 60] [--replay FILE] [--data DIR] [--csv FILE] [--no-vsync]
//
// With the whole-game replay (the default) the minute holds the intro pictures, the
// menu and play. Each frame's wall-clock moment is compared with the moment its machine
// time gives: the 320x200 mode's frames are 800 x 449 dots of 25.175 MHz apart, 14.268 ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include <sys/resource.h>

#include "bench/bench_support.hpp"
#include "game/run_program.hpp"
#include "host/common/forwarding_host.hpp"
#include "host/common/replay_host.hpp"
#include "host/sdl/real_time_pacer.hpp"
#include "host/sdl/sdl_host.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// One frame seen on two clocks. Their zero points differ, so the code below uses differences
// between stamps, never one clock's reading against the other's.
struct Stamp {
  std::uint64_t retrace;
  machine::MachineTime time;
  Clock::time_point taken;
};

// Notes the moment each frame is taken, then hands it on.
class StampHost : public host::ForwardingHost {
 public:
  // The caller keeps the vector alive for the whole run. It is filled while the game plays and
  // read only after Run has returned.
  StampHost(machine::Host& inner, std::vector<Stamp>& stamps)
      : ForwardingHost(inner), stamps_(stamps) {}
  void FrameTaken(const machine::FrameView& frame) override {
    // The moment is read before the frame goes on, so the time the inner host spends on this frame
    // shows in the next stamp, not in this one.
    stamps_.push_back({frame.retrace, frame.time, Clock::now()});
    inner().FrameTaken(frame);
  }

 private:
  std::vector<Stamp>& stamps_;
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Turns dots into milliseconds: 359,200 dots * 1000 / 25,175,000 Hz gives 14.268 ms.
double MachineMs(machine::MachineTime dots) {
  return static_cast<double>(dots) * 1000.0 / static_cast<double>(machine::kDotClockHz);
}

// Nearest rank on a sorted copy, so the caller's order stays. With 4 values, p = 50 gives rank
// ceil(2) = 2, index 1; p = 100 gives the last value, the maximum. An empty list gives 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const auto at =
      static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, at == 0 ? 0 : at - 1)];
}

// User plus system time of all threads in the process, so the game thread and the window's work
// both count.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int Main(const bench::Arguments& args) {
  const std::filesystem::path data = args.Get("--data", bench::DefaultData().string());
  const double seconds = args.Number("--seconds", 60);
  const std::string replay_file = args.Get("--replay", bench::DefaultReplay().string());
  std::optional<host::Replay> replay;
  // The word "none" plays without a replay: seed 1 and empty hooks are used instead.
  if (replay_file != "none")
    replay = bench::ReadReplay(replay_file);
  const double frame_ms = MachineMs(machine::kTiming70Hz.frame_period);
  // Rounded down to whole frames: 60 s / 14.268 ms gives 4205.
  const auto frames = static_cast<std::uint64_t>(seconds * 1000.0 / frame_ms);

  host::Presentation presentation;
  presentation.vsync = !args.Has("--no-vsync");
  host::SdlHost sdl(presentation, std::cerr);
  std::vector<Stamp> stamps;
  // Room for the whole run up front, so that stamping need not move the vector in the middle of a
  // measurement.
  stamps.reserve(frames + 16);
  const double cpu_start = ProcessCpuSeconds();
  const auto wall_start = Clock::now();
  const int status = sdl.Run([&](machine::Host& base) {
    std::optional<host::ReplayHost> replayer;
    machine::Host* top = &base;
    // The optional keeps the replayer alive until the lambda ends, because the stamper and the
    // machine reach the base host through it.
    if (replay)
      top = &replayer.emplace(base, *replay);
    StampHost stamper(*top, stamps);
    const machine::MachineConfig config =
        bench::RunConfig(data, replay ? replay->seed : 1u, frames);
    machine::Machine m(stamper, config);
    return game::RunProgram(m, replay ? bench::ReplayHooks(*replay) : game::ProgramHooks{});
  });
  const double wall = std::chrono::duration<double>(Clock::now() - wall_start).count();
  const double cpu = ProcessCpuSeconds() - cpu_start;
  // One interval needs two stamps; the figures below also rely on a first frame to count from.
  if (status != 0 || stamps.size() < 2) {
    std::cerr << "bench_pacing: the game ended with status " << status << " after " << stamps.size()
              << " frames\n";
    return 1;
  }

  if (args.Has("--csv")) {
    std::ofstream csv(args.Get("--csv", "pacing.csv"));
    csv << "retrace,machine_ms,wall_ms\n";
    for (const Stamp& s : stamps) {
      csv << s.retrace << ',' << MachineMs(s.time) << ',' << Ms(s.taken - stamps.front().taken)
          << '\n';
    }
  }

  // Intervals between frames of the 320x200 mode's timing, and each frame's lateness
  // against the moment its machine time gives, counted from the first frame.
  std::vector<double> intervals, deviations, lateness;
  std::uint64_t gaps = 0, late_frames = 0;
  for (std::size_t i = 1; i < stamps.size(); ++i) {
    const Stamp& a = stamps[i - 1];
    const Stamp& b = stamps[i];
    if (b.retrace != a.retrace + 1)
      ++gaps;
    const double machine_gap = MachineMs(b.time - a.time);
    const double wall_gap = Ms(b.taken - a.taken);
    // Measured against the pair's own machine gap, so it holds for any frame length: at 14.268 ms,
    // a gap above 21.4 ms counts.
    if (wall_gap > 1.5 * machine_gap)
      ++late_frames;
    // Machine times are whole dots, so an exact match is enough. Pairs further apart or of another
    // timing stay out of the interval figures but still count for lateness.
    if (b.time - a.time == machine::kTiming70Hz.frame_period) {
      intervals.push_back(wall_gap);
      deviations.push_back(std::abs(wall_gap - frame_ms));
    }
    // Drift adds up here: 1428.8 ms of wall time against 1426.8 ms of machine time is 2 ms late. A
    // frame that comes early gives a negative value.
    lateness.push_back(Ms(b.taken - stamps.front().taken) -
                       MachineMs(b.time - stamps.front().time));
  }
  double sum = 0;
  for (const double v : intervals) sum += v;
  const double mean = intervals.empty() ? 0 : sum / static_cast<double>(intervals.size());
  const auto within = static_cast<double>(
      std::count_if(deviations.begin(), deviations.end(), [](double d) { return d <= 1.0; }));

  bench::PrintFigure("pacing_frames", static_cast<double>(stamps.size()), "frames");
  bench::PrintFigure("pacing_mean_interval", mean, "ms");
  bench::PrintFigure("pacing_mean_interval_error", 100.0 * (mean - frame_ms) / frame_ms, "%");
  // The divisor is at least 1, so a run without matching intervals prints 0 % instead of dividing
  // by zero.
  bench::PrintFigure(
      "pacing_within_1ms",
      100.0 * within / static_cast<double>(std::max<std::size_t>(1, deviations.size())), "%");
  bench::PrintFigure("pacing_interval_deviation_p99", Percentile(deviations, 99), "ms");
  bench::PrintFigure("pacing_interval_deviation_max", Percentile(deviations, 100), "ms");
  bench::PrintFigure("pacing_lateness_p50", Percentile(lateness, 50), "ms");
  bench::PrintFigure("pacing_lateness_p99", Percentile(lateness, 99), "ms");
  bench::PrintFigure("pacing_lateness_max", Percentile(lateness, 100), "ms");
  bench::PrintFigure("pacing_retraces_skipped", static_cast<double>(gaps), "retraces");
  bench::PrintFigure("pacing_late_frames", static_cast<double>(late_frames), "frames");
  // CPU time is summed over threads, so this can pass 100 % when several are busy at once.
  bench::PrintFigure("pacing_process_cpu", 100.0 * cpu / wall, "%");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunMain("bench_pacing", argc, argv, Main);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// bench_sleep: what sleeping costs on this machine, without the game. A thread sleeps
// until each of 4,205 deadlines 14.268 ms apart (a minute of 70 Hz frames), as the game's
// thread does, and notes how late it woke and how much CPU time the waking took.
//
//   bench_sleep [--frames 4205]
//
// Its figures bound what the pacing and the CPU figures of the game can be here.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "bench/bench_support.hpp"
#include "machine/clock.hpp"

int main(int argc, char** argv) {
  const bench::Arguments args(argc, argv);
  const auto frames = static_cast<std::size_t>(std::max(10.0, args.Number("--frames", 4205)));
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
      static_cast<double>(machine::kTiming70Hz.frame_period) / machine::kDotClockHz));

  std::mutex mutex;
  std::condition_variable never;
  std::unique_lock lock(mutex);
  std::vector<double> late_ms;
  late_ms.reserve(frames);
  const auto cpu_before = bench::ThreadCpuTime();
  Clock::time_point due = Clock::now();
  for (std::size_t i = 0; i < frames; ++i) {
    due += period;
    never.wait_until(lock, due, [] { return false; });
    late_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
  }
  const auto cpu = bench::ThreadCpuTime() - cpu_before;

  const double over_1ms = static_cast<double>(
      std::count_if(late_ms.begin(), late_ms.end(), [](double ms) { return ms > 1.0; }));
  std::sort(late_ms.begin(), late_ms.end());
  const double period_us = std::chrono::duration<double, std::micro>(period).count();
  const double wake_us =
      std::chrono::duration<double, std::micro>(cpu).count() / static_cast<double>(frames);
  bench::PrintFigure("sleep_wake_cpu", wake_us, "us");
  bench::PrintFigure("sleep_wake_cpu_share", 100.0 * wake_us / period_us, "%");
  bench::PrintFigure("sleep_late_over_1ms", 100.0 * over_1ms / static_cast<double>(frames), "%");
  bench::PrintFigure("sleep_lateness_p50", late_ms[frames / 2], "ms");
  bench::PrintFigure("sleep_lateness_p99", late_ms[frames * 99 / 100], "ms");
  bench::PrintFigure("sleep_lateness_max", late_ms.back(), "ms");
  return 0;
}

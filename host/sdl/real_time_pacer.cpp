// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/real_time_pacer.hpp"

namespace host {

// Maps machine time to wall-clock time from one stored origin, which Start has to set before DueAt
// is asked and which DueAt itself moves after a long lag.
RealTimePacer::Clock::duration RealTimePacer::Elapsed(machine::MachineTime time) {
  // One dot is 1e9 / 25'175'000 = 40000 / 1007 ns; split so that no product overflows.
  constexpr std::uint64_t kNum = 40000, kDen = 1007;
  static_assert(machine::kDotClockHz * kNum == 1'000'000'000ull * kDen);
  // One second is 25'175'000 dots, or 25'000 * 1007, which gives exactly 1e9 ns.
  const std::uint64_t ns = time / kDen * kNum + time % kDen * kNum / kDen;
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(static_cast<std::int64_t>(ns)));
}

RealTimePacer::Clock::time_point RealTimePacer::DueAt(machine::MachineTime time,
                                                      Clock::time_point now) {
  const Clock::time_point due = origin_ + Elapsed(time);
  // Beyond the allowed lag the origin shifts so that `time` is due now and later times follow from
  // there.
  if (now - due > Elapsed(kMaxLag)) {
    origin_ = now - Elapsed(time);
    return now;
  }
  return due;
}

}  // namespace host

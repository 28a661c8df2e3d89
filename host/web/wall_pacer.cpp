// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/wall_pacer.hpp"

namespace host::web {

// Maps machine time linearly onto page time from a tied origin, and ties a new one at now_ms when
// time precedes it or lags beyond kMaxBehindMs.
double WallPacer::DueAt(machine::MachineTime time, double now_ms) {
  constexpr double kDotsPerMs = static_cast<double>(machine::kDotClockHz) / 1000.0;
  if (tied_ && time >= origin_time_) {
    const double due = origin_ms_ + static_cast<double>(time - origin_time_) / kDotsPerMs;
    if (now_ms - due <= kMaxBehindMs)
      return due;
    ++resyncs_;
  }
  tied_ = true;
  origin_time_ = time;
  origin_ms_ = now_ms;
  return now_ms;
}

}  // namespace host::web

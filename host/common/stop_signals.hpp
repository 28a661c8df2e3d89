// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <cstdint>
#include <vector>

#include "host/common/forwarding_host.hpp"

namespace host {

// While one lives, SIGHUP, SIGINT and SIGTERM no longer end the process on the spot:
// the first one is noted, and the game is ended through its own end (see
// QuitOnSignalHost), so that every file the run writes is completed and closed. The
// handlers before it come back when it goes. SIGPIPE is ignored meanwhile, so a reader
// that went away is a failed write. One at a time per process.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The first signal caught since construction, or 0.
  int Caught() const;
  // The exit status of a run that a signal ended: 128 + the signal, as a shell reports
  // a process killed by it; `status` when none came.
  int StatusAfter(int status) const;

 private:
#ifdef _WIN32
  // Windows knows only SIGINT (Ctrl+C) and SIGTERM of the three, and no SIGPIPE.
  void (*previous_[2])(int) = {};
#else
  struct sigaction previous_[3] = {};
  struct sigaction previous_pipe_ = {};
#endif
};

// Stands in front of another host and hands the machine a Quit, the window's close,
// at the first retrace after a signal was caught: the game ends as the farewell
// screen's last key ends it.
class QuitOnSignalHost : public ForwardingHost {
 public:
  QuitOnSignalHost(machine::Host& inner, const StopSignals& signals)
      : ForwardingHost(inner), signals_(signals) {}

  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;

 private:
  const StopSignals& signals_;
  bool quit_sent_ = false;
};

}  // namespace host

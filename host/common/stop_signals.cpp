// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/stop_signals.hpp"

#include <atomic>

namespace host {

namespace {

#ifdef _WIN32
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
#else
constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGTERM};
#endif

// A signal handler can reach nothing but a lock-free atomic of static storage: this is
// the one piece of state that cannot live in an object.
std::atomic<int> caught_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteSignal(int number) {
  int none = 0;
  caught_signal.compare_exchange_strong(none, number);
}

}  // namespace

#ifdef _WIN32
StopSignals::StopSignals() {
  caught_signal = 0;
  for (int i = 0; i < 2; ++i) previous_[i] = std::signal(kStopSignals[i], &NoteSignal);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 2; ++i) std::signal(kStopSignals[i], previous_[i]);
}
#else
StopSignals::StopSignals() {
  caught_signal = 0;
  struct sigaction action = {};
  action.sa_handler = &NoteSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls start again: the run goes on to its end regardless.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &action, &previous_[i]);
  // A write to a reader that has gone (a pipe closed, the X server's socket after the
  // server died) must fail as a write, so that its writer reports it and the run still
  // ends through its own end, not kill the process with its files half written.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous_pipe_);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
  sigaction(SIGPIPE, &previous_pipe_, nullptr);
}
#endif

int StopSignals::Caught() const {
  return caught_signal.load();
}

int StopSignals::StatusAfter(int status) const {
  const int signal = Caught();
  return signal != 0 ? 128 + signal : status;
}

void QuitOnSignalHost::TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) {
  ForwardingHost::TakeEvents(retrace, out);
  if (quit_sent_ || signals_.Caught() == 0)
    return;
  quit_sent_ = true;
  out.push_back(machine::HostEvent{machine::HostEvent::Kind::Quit});
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/thread_wake.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace host {

// Carries wake-ups between threads in an eventfd's counter, which Signal raises and Wait polls, so
// several signals sent before a Wait merge into one and still end it.
ThreadWake::ThreadWake() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

ThreadWake::~ThreadWake() {
  if (fd_ >= 0)
    ::close(fd_);
}

void ThreadWake::Signal() {
  const std::uint64_t one = 1;
  if (fd_ >= 0)
    (void)!::write(fd_, &one, sizeof one);
}

void ThreadWake::Wait(int other_fd, int timeout_ms) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {other_fd, POLLIN, 0}};
  const nfds_t count = other_fd >= 0 ? 2 : 1;
  if (fd_ < 0) {
    // No eventfd (never seen on Linux): the loop polls instead.
    ::poll(fds + 1, count - 1, timeout_ms < 2 ? timeout_ms : 2);
    return;
  }
  // The read sets the counter back to zero; without it fd_ would stay readable and later Waits
  // would return at once.
  if (::poll(fds, count, timeout_ms) > 0 && (fds[0].revents & POLLIN) != 0) {
    std::uint64_t signals = 0;
    (void)!::read(fd_, &signals, sizeof signals);
  }
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace host {

// Wakes the window's thread from another without calling into SDL: SDL is not safe
// against another thread's events while its video starts, and its way of waking its
// own event loop talks to the X server from the calling thread. An eventfd.
class ThreadWake {
 public:
  ThreadWake();
  ~ThreadWake();
  ThreadWake(const ThreadWake&) = delete;
  ThreadWake& operator=(const ThreadWake&) = delete;

  // Any thread: the next Wait returns at once.
  void Signal();
  // Sleeps until Signal, until `other_fd` (when not negative) can be read, or for
  // `timeout_ms`; a Signal is used up by the Wait it ends.
  void Wait(int other_fd, int timeout_ms);

 private:
#ifdef _WIN32
  void* event_;  // an auto-reset event; `other_fd` is never given there
#else
  int fd_;
#endif
};

}  // namespace host
